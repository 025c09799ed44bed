#pragma once
// The entry through which diamond effects fire a boost: a hit on a gem of a boosted group
// fires that boost on its whole group instead (no valid-group event follows).
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "round/specials/boosts/boost_system.h"

class BoostController : public Controller {
 public:
  // True when the gem's group carried a spawned boost, which has now fired; isActionBlocker
  // tells whether that boost takes over the board.
  bool TriggerBoostOfGem(const std::shared_ptr<Entity>& gem, bool& isActionBlocker);

 private:
  BoostSystem* boostSystem = nullptr;
  Events* events = nullptr;
  GAME_INJECT(Controller, boostSystem, events)
};

GAME_TYPE_NAME(BoostController, "BoostController")
