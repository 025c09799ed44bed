/*
 * Decides after each board update whether the round goes on, is won or is lost. While anything is
 * still busy it decides nothing; once quiet it raises the settled event and then checks the
 * objectives before the moves. An ending is stored at once and announced by a delayed action.
 */
#include "puzzle_engine/features/play/move_based_objective_system.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/objective.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<MoveBasedObjectiveSystem>(), true);
}  // namespace

bool MoveBasedObjectiveSystem::Busy() const {
  if (delayedActionSystem && delayedActionSystem->HasScheduledAction()) return true;
  if (moveSystem && moveSystem->HasMovingEntities()) return true;
  if (removeEntitySystem && removeEntitySystem->didOrWillRemoveEntities) return true;
  return arrivingSystem && arrivingSystem->HasArrivingEntities();
}

void MoveBasedObjectiveSystem::CheckWinAndLoseCondition() {
  if (Busy()) {
    // Arms the settled event again for the next quiet phase.
    entitiesSettled = false;
    return;
  }
  if (!entitiesSettled) {
    // Set before the event, so a check made from within a handler would not raise it twice.
    entitiesSettled = true;
    if (events) events->EntitiesSettled();
  }
  if (!round || !round->playing) return;
  // A list without objectives counts as complete, so without the empty test such a level would be
  // won at once.
  if (!round->objectiveProgress.empty() && AllObjectivesCompleted()) {
    WinLevel();
    return;
  }
  // Reached when the objectives are still open, so a last move that completes them wins.
  if (round->availableMoves > 0 && round->movesMade >= round->availableMoves) OutOfMoves();
}

namespace {
bool ShownComplete(const Round& round) {
  for (const auto& objective : round.objectiveProgress)
    if (objective && objective->targetAmount - objective->currentAmountVisual > 0) return false;
  return true;
}
}  // namespace

bool MoveBasedObjectiveSystem::AllObjectivesCompleted() const { return round && ShownComplete(*round); }

bool MoveBasedObjectiveSystem::Decided(const Round& round) {
  if (!round.playing) return true;
  if (!round.objectiveProgress.empty() && ShownComplete(round)) return true;
  return round.availableMoves > 0 && round.movesMade >= round.availableMoves;
}

void MoveBasedObjectiveSystem::WinLevel() { End(GameResult::Won); }

void MoveBasedObjectiveSystem::OutOfMoves() { End(GameResult::OutOfMoves); }

void MoveBasedObjectiveSystem::End(GameResult result) {
  // Keeps the updates during the delay from ending the round a second time.
  if (round) round->playing = false;
  if (user && user->state) user->state->gameResult = result;
  if (!delayedActionSystem) return;
  Events* target = events;
  delayedActionSystem->After(kEndDelay, [target, result] {
    if (!target) return;
    if (result == GameResult::Won)
      target->LevelWon();
    else
      target->OutOfMoves();
  });
}
