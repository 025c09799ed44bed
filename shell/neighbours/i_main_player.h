#pragma once
// What the shell and the round ask of the player model; the economy implements it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/i_resource.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/resource_type.h"
#include "shell/types/wheel_type.h"

// The economy's base of every change to the player model (economy/player).
class MainPlayerModelTransaction;

class IMainPlayer {
 public:
  using UtcTime = std::chrono::system_clock::time_point;
  virtual ~IMainPlayer() = default;

  // Loads the stored player model and starts its delayed save.
  virtual void Initialize() = 0;
  // 1 for a new player.
  virtual std::int32_t Level() const = 0;
  // Sent with the new level when the player reaches it.
  virtual Signal<std::int32_t>& LevelUpSignal() = 0;
  virtual IResource& Lives() = 0;
  virtual IResource& GetResource(ResourceType type) = 0;
  virtual IResource& GetBoost(BoostBaseType type) = 0;
  virtual std::optional<UtcTime> DateTimeOfNewLife() const = 0;
  // Reading clears an end time that has passed.
  virtual std::optional<UtcTime> DoubleXpEndDateTime() = 0;
  virtual std::vector<int>& LastSelectedBoostIndices() = 0;
  virtual void MarkDirtyForSaving() = 0;
  // Writes pending changes now; false when they could not be written.
  virtual bool SaveNow() { return true; }
  // Level at most 1 and not logged in to the social network.
  virtual bool ShouldShowInitialWelcomeScreen() const = 0;

  virtual std::int64_t Experience() const = 0;
  virtual IResource& Gold() = 0;
  virtual IResource& Coins() = 0;
  virtual bool IsPayingUser() const = 0;
  virtual std::optional<UtcTime> LastPayingTransactionTime() const = 0;
  virtual std::int32_t AllTimeHighscore() const = 0;
  virtual std::int32_t WeekHighscore() const = 0;
  virtual std::int32_t AverageScore() const = 0;
  virtual std::int32_t GamesCount() const = 0;
  virtual std::int32_t RoundsPlayedThisLevel() const = 0;
  // (old, new) when the level value changes.
  virtual Signal<std::int32_t, std::int32_t>& LevelChangedSignal() = 0;
  // (old, new) whenever the experience is set.
  virtual Signal<std::int64_t, std::int64_t>& ExperienceChangedSignal() = 0;
  virtual Signal<std::int32_t, std::int32_t>& WeekHighscoreChangedSignal() = 0;
  virtual Signal<std::optional<UtcTime>>& DateTimeOfNewLifeChangedSignal() = 0;
  // Spin tickets held for each wheel.
  virtual std::int32_t GetSpinTickets(WheelType /*wheel*/) const { return 0; }
  // The only way to change the model; the transaction is used once.
  virtual void ExecuteTransaction(MainPlayerModelTransaction& transaction) = 0;
};

GAME_TYPE_NAME(IMainPlayer, "IMainPlayer")
