#pragma once
// The game-session counter of this run and the time of the last full synchronisation with
// the game server. Held in memory only: every run starts at session 1.
#include <cstdint>
#include <optional>

#include "engine/core/clock.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"

class GameSynchronizationTracker {
 public:
  static constexpr int NewSessionAfterSeconds = 900;

  void Initialize();
  void BackendDidSynchronize();
  void IncreaseGameSessionCounter();

  Signal<engine::SystemTime> SynchronizedWithBackendSignal;
  Signal<std::uint32_t> GameSessionIncreasedSignal;
  engine::SystemTime SessionSetDateTime{};
  std::optional<engine::SystemTime> LatestBackendSynchronizationUTCDateTime;
  std::uint32_t GameSessionIndex = 0;
};

GAME_TYPE_NAME(GameSynchronizationTracker, "GameSynchronizationTracker")
