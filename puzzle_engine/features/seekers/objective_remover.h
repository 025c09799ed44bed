#pragma once
// Flies to a piece an open objective needs (else a blocking piece off the floor, else a
// matchable piece) and explodes it; chosen by the swap's direction, or at random when it
// was double-tapped or removed. Its own cell is hit at once.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_list.h"
#include "puzzle_engine/features/seekers/seeker_feature.h"
#include "puzzle_engine/presentation/board_view.h"

class ObjectiveRemover : public SeekerFeature {
 public:
  BoardView* boardView = nullptr;
  std::shared_ptr<EntityList> targets = std::make_shared<EntityList>();
  std::shared_ptr<AssetProxy<engine::GameObject>> flyingObjectiveRemoverBlueprint;

  ObjectiveRemover();
  std::shared_ptr<Entity> FindTarget(const std::shared_ptr<Entity>& subject);

 protected:
  void Execute(const std::shared_ptr<Entity>& subject) override;

 private:
  GAME_INJECT(SeekerFeature, boardView)
};

GAME_TYPE_NAME(ObjectiveRemover, "ObjectiveRemover")
