#pragma once
// Features that keep a developer board busy for ever, started the first time the board
// settles: two random gems swap places every 0.4 s, or row 0 is hit once every 0.4 s
// until Stop is set. They act only where a dispatcher subscribes them (DeveloperEvents).
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/systems/hit_entity.h"

class EndlessFlyingGems : public Feature {
 public:
  static constexpr float WaitTillNextIteration = 0.4f;
  static constexpr float FlightDuration = 2.f;

  void OnEntitiesSettled();
  bool HasStarted() const { return _hasStarted; }

 private:
  bool _hasStarted = false;
  Grid* _grid = nullptr;
  GAME_INJECT(Feature, _grid)
};

class EndlessRowDissolver : public Feature {
 public:
  static constexpr float WaitTillNextIteration = 0.4f;

  // Shared with the routine, which may outlive a step of the feature's owner.
  struct State {
    bool stop = false;
    bool running = false;
  };

  bool Stop() const { return _state->stop; }
  void SetStop(bool stop) { _state->stop = stop; }
  void OnEntitiesSettled();
  bool HasStarted() const { return _hasStarted; }
  // Whether the routine still runs.
  bool Running() const { return _state->running; }

 private:
  bool _hasStarted = false;
  std::shared_ptr<State> _state = std::make_shared<State>();
  Grid* _grid = nullptr;
  HitEntity* _hitEntity = nullptr;
  GAME_INJECT(Feature, _grid, _hitEntity)
};

GAME_TYPE_NAME(EndlessFlyingGems, "EndlessFlyingGems")
GAME_TYPE_NAME(EndlessRowDissolver, "EndlessRowDissolver")
