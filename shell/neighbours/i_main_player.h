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
  // Level at most 1 and not logged in to the social network.
  virtual bool ShouldShowInitialWelcomeScreen() const = 0;
};

GAME_TYPE_NAME(IMainPlayer, "IMainPlayer")
