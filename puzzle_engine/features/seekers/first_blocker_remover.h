#pragma once
// Flies to a blocking or objective piece that can be hit and was never targeted before
// (else a matchable piece) and explodes it, marking it targeted for good; by the swap's
// direction, then the distance, or at random without a swap. Its own cell is hit after the
// target is chosen.
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/vector2.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_list.h"
#include "puzzle_engine/features/seekers/seeker_feature.h"
#include "puzzle_engine/presentation/board_view.h"

class FirstBlockerRemover : public SeekerFeature {
 public:
  struct PotentialTarget {
    std::shared_ptr<Entity> e;
    float angle = 0;     // degrees off the swap's direction
    float distance = 0;  // board units
  };

  BoardView* boardView = nullptr;
  std::shared_ptr<EntityList> targets = std::make_shared<EntityList>();
  std::vector<PotentialTarget> potentialTarget;
  std::shared_ptr<AssetProxy<engine::GameObject>> flyingObjectiveRemoverBlueprint;

  FirstBlockerRemover();
  // One flight from a position (the strong remover's attacks too).
  void Attack(engine::Vector2 position, const SwapComponent& swap);
  std::shared_ptr<Entity> FindTarget(engine::Vector2 position, const SwapComponent& swap);

 protected:
  void Execute(const std::shared_ptr<Entity>& subject) override;

 private:
  GAME_INJECT(SeekerFeature, boardView)
};

GAME_TYPE_NAME(FirstBlockerRemover, "FirstBlockerRemover")
