/*
 * Compares the clock with the tracker's SessionSetDateTime and leaves restarting that time to the
 * tracker's own counter call.
 */
#include "shell/services/increase_game_session_count_command.h"

#include <chrono>

void IncreaseGameSessionCountCommand::Execute() {
  auto elapsed = engine::Clock::UtcNow() - _gameSynchronizationTracker->SessionSetDateTime;
  if (elapsed >= std::chrono::seconds(GameSynchronizationTracker::NewSessionAfterSeconds))
    _gameSynchronizationTracker->IncreaseGameSessionCounter();
}
