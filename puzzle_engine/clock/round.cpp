/*
 * Resets the round's counters, flags and objective progress for a level, and stamps its start with
 * the board's clock.
 */
#include "puzzle_engine/clock/round.h"

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<Round>(), true);
}

void Round::SetupRound() {
  // Checked before anything changes, so a missing level leaves the round as it was.
  if (!currentLevel) throw engine::NullReferenceException();
  movesMade = 0;
  cascade = 0;
  started = false;
  playing = false;
  objectiveProgress.clear();
  // Null objectives are skipped, so indexes in objectiveProgress can differ from those in the
  // level.
  for (const auto& objective : currentLevel->objectives)
    if (objective) objectiveProgress.push_back(Objective::CopyOf(*objective));
}

void Round::StartRound() {
  started = true;
  startTime = Engine::epochTime;
}

void Round::Pause(bool paused) { isPaused = paused; }
