#pragma once
// The move-limited rule of a level: at the end of every board update it tells when the
// board has settled (Events.EntitiesSettled, once per quiet phase), then ends a playing
// round as won once every objective's shown counter is complete, or as lost once the
// moves are used up (no limit when the level has 0 moves). The result goes to the user's
// state at once; Events.LevelWon or Events.OutOfMoves follows 0.5 s later.
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/demo_flow/user.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/systems/remove_entity_system.h"

class MoveBasedObjectiveSystem : public Feature {
 public:
  static constexpr float kEndDelay = 0.5f;

  Pool* pool = nullptr;
  Round* round = nullptr;
  User* user = nullptr;
  Sounds* sounds = nullptr;
  Events* events = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  MoveSystem* moveSystem = nullptr;
  RemoveEntitySystem* removeEntitySystem = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;

  bool entitiesSettled = false;

  void OnPostGameUpdate() { CheckWinAndLoseCondition(); }
  void CheckWinAndLoseCondition();
  // Every objective's target reached by its shown counter (true for none).
  bool AllObjectivesCompleted() const;
  void WinLevel();
  void OutOfMoves();
  // Whether anything still moves, waits or is on its way (no settling while it does).
  bool Busy() const;
  // Whether the round is over or ends at this settling: not playing, every objective shown
  // complete (with at least one), or the move limit reached. The agents make no move then,
  // since the settled event comes before this system ends the level.
  static bool Decided(const Round& round);

  GAME_INJECT(Feature, pool, round, user, sounds, events, delayedActionSystem, moveSystem, removeEntitySystem,
              arrivingSystem)

 private:
  void End(GameResult result);
};

GAME_TYPE_NAME(MoveBasedObjectiveSystem, "MoveBasedObjectiveSystem")
