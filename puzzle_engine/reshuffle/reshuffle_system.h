#pragma once
// Gives a board without moves new colours. This is the part that level loading and
// colour assignment use (the request, its reset, the switches); the animated reshuffle
// itself is built on top with the board systems.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/kernel/tracking_data.h"
#include "puzzle_engine/matching/find_matches.h"

class ReshuffleSystem : public Controller {
 public:
  static constexpr float duration = 0.5f;  // game seconds of each half of the animation

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  FindMatches* findMatches = nullptr;
  Round* round = nullptr;
  TrackingData* trackingData = nullptr;

  bool active = false;  // a reshuffle animation runs
  bool enabled = true;
  std::vector<std::shared_ptr<Entity>> entitiesThatNeedViews;
  bool reshuffleRequested = false;

  virtual void RequestReshuffle();
  void Reset() { reshuffleRequested = false; }
  // Some live piece has an active move.
  bool AreEntitiesStillMoving() const;

 private:
  GAME_INJECT(Controller, pool, grid, findMatches, round, trackingData)
};

GAME_TYPE_NAME(ReshuffleSystem, "ReshuffleSystem")
