#pragma once
// Shows an obstacle that stays on the board after a hit: the board's hit releases the hit
// piece's view, so a blocker or cover with hit points left (or a filled outlet) gets a
// new one showing what is left. List it before the obstacles, so that their hit
// handlers (the exploding blocker's effect) find the new view.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/views/view_factory.h"

class ObstacleViews : public Feature {
 public:
  ViewFactory* viewFactory = nullptr;

  void OnEntityViewCreated(const std::shared_ptr<Entity>& e);
  void OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match);
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized() { shown_.clear(); }

 private:
  // The hit points each obstacle's view was made for: a hit that took points has released
  // that view (its removal waits for the end of the frame).
  std::unordered_map<std::int32_t, std::int32_t> shown_;


  GAME_INJECT(Feature, viewFactory)
};

GAME_TYPE_NAME(ObstacleViews, "ObstacleViews")
