/*
 * Keeps the session counter and synchronisation time, updating its fields before each dispatch so
 * that listeners read the new state.
 */
#include "shell/services/game_synchronization_tracker.h"

void GameSynchronizationTracker::Initialize() {
  LatestBackendSynchronizationUTCDateTime.reset();
  SessionSetDateTime = engine::Clock::UtcNow();
  GameSessionIndex = 1;
  // A fresh signal has no listeners, so they have to be added after Initialize.
  SynchronizedWithBackendSignal = Signal<engine::SystemTime>();
  GameSessionIncreasedSignal = Signal<std::uint32_t>();
}

void GameSynchronizationTracker::BackendDidSynchronize() {
  auto now = engine::Clock::UtcNow();
  LatestBackendSynchronizationUTCDateTime = now;
  SynchronizedWithBackendSignal.Dispatch(now);
}

void GameSynchronizationTracker::IncreaseGameSessionCounter() {
  ++GameSessionIndex;
  SessionSetDateTime = engine::Clock::UtcNow();
  GameSessionIncreasedSignal.Dispatch(GameSessionIndex);
}
