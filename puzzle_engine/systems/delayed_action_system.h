#pragma once
// Runs actions at a game time. Per-entity actions live in the entities' own lists and
// are reached through the live list, so the actions of a destroyed entity never run;
// global actions live here. Due actions run newest first (the reverse of scheduling);
// one that throws is logged and the pass goes on.
#include <functional>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/kernel/controller.h"

struct DelayedAction {
  float time = 0;  // game seconds
  std::function<void()> action;
};

class DelayedActionSystem : public Controller {
 public:
  Pool* pool = nullptr;
  std::vector<DelayedAction> delayedActions;

  // Schedules the action at Engine::time + delay.
  void After(float delay, std::function<void()> action);
  // Runs what is due: the entities' lists (newest entity first, each list from its last
  // entry), then the global list from its last entry. A due entry leaves its list before
  // it runs, so an action may schedule more (run in a later pass) or destroy its entity.
  void Update();
  bool HasScheduledAction() const { return !delayedActions.empty() || AnyEntityHasDelayedAction(); }
  bool AnyEntityHasDelayedAction() const;

 private:
  GAME_INJECT(Controller, pool)
};

GAME_TYPE_NAME(DelayedActionSystem, "DelayedActionSystem")
