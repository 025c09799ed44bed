#pragma once
// Pieces of type "JumpingCracker" that fly to the gem that has stood still longest (the
// lowest of equals) and explode it with its four neighbours. Wired beside the jumping
// cracker, both go off for the same piece.
#include <array>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_list.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/features/seekers/seeker_feature.h"
#include "puzzle_engine/presentation/board_view.h"

class FrozenTargeter : public SeekerFeature {
 public:
  Grid* grid = nullptr;
  BoardView* boardView = nullptr;
  std::shared_ptr<EntityList> targets = std::make_shared<EntityList>();
  std::shared_ptr<AssetProxy<engine::GameObject>> flyingObjectiveRemoverBlueprint;
  std::array<IntVector2, 4> pattern{IntVector2(0, -1), IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, 1)};

  FrozenTargeter();
  void OnEntityArrived(const std::shared_ptr<Entity>& e);
  std::shared_ptr<Entity> FindTarget();
  void CreateExplosionAtTarget(const std::shared_ptr<Entity>& target);

 protected:
  void Execute(const std::shared_ptr<Entity>& subject) override;

 private:
  GAME_INJECT(SeekerFeature, grid, boardView)
};

GAME_TYPE_NAME(FrozenTargeter, "FrozenTargeter")
