#pragma once
// Flies to a blocking or objective piece that can be hit (else a matchable piece) and
// explodes it; chosen as the objective remover chooses. The flier only when the target has
// a view.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_list.h"
#include "puzzle_engine/features/seekers/seeker_feature.h"
#include "puzzle_engine/presentation/board_view.h"

class BlockerRemover : public SeekerFeature {
 public:
  BoardView* boardView = nullptr;
  std::shared_ptr<EntityList> targets = std::make_shared<EntityList>();
  std::shared_ptr<AssetProxy<engine::GameObject>> flyingObjectiveRemoverBlueprint;

  BlockerRemover();
  std::shared_ptr<Entity> FindTarget(const std::shared_ptr<Entity>& subject);

 protected:
  void Execute(const std::shared_ptr<Entity>& subject) override;

 private:
  GAME_INJECT(SeekerFeature, boardView)
};

GAME_TYPE_NAME(BlockerRemover, "BlockerRemover")
