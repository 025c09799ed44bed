#pragma once
// The board's heartbeat: once the round has started, every frame of the update manager
// runs the board pipeline in its fixed order, framed by the dispatcher's pre- and
// post-update events:
//
//   PreGameUpdate
//   unless a reshuffle runs: ProcessInput, moves, Trickle, arriving matches (processed
//     when there are any, else the reshuffle check), arrival clean-up, removal
//   delayed actions
//   PostGameUpdate
//
// An exception anywhere in the pipeline skips the rest of that frame's pipeline, goes to
// the dispatcher's Exception event (the console logger writes it) and the next frame
// runs as usual.
#include <cstdint>
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/kernel/iupdatable.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/reshuffle/reshuffle_system.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/systems/process_matches_system.h"
#include "puzzle_engine/systems/remove_entity_system.h"

class Core : public Controller, public IUpdatable {
 public:
  ::InitLevel* initLevel = nullptr;
  MoveSystem* moveSystem = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;
  ProcessMatchesSystem* processMatchesSystem = nullptr;
  ReshuffleSystem* reshuffleSystem = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  RemoveEntitySystem* removeEntitySystem = nullptr;
  Events* events = nullptr;
  Round* round = nullptr;

  // Checks the cached types' feature requirements once the fields are filled.
  void OnCreated() override;

  // Builds the board for the level, raises PostInit, then switches the reshuffle and the
  // matching of arriving pieces off for this game (its board never reshuffles); a library
  // game's dispatcher keeps both on (Events::KeepsBoardRules).
  engine::RoutinePtr InitLevel(std::shared_ptr<Level> level, std::int32_t moveCount);
  // Starts the round: StartRound, StartLevel, EntitiesSettled, then the screen parts.
  void StartLevel();
  // One board frame once the round has started.
  void Update() override;
  // The pipeline itself, without the started check and without catching.
  void CoreLoop();

 private:
  engine::Coroutine InitLevelSteps(std::shared_ptr<Level> level, std::int32_t moveCount);

  GAME_INJECT(Controller, initLevel, moveSystem, arrivingSystem, processMatchesSystem, reshuffleSystem,
              delayedActionSystem, removeEntitySystem, events, round)
};

GAME_TYPE_NAME(Core, "Core")
