#pragma once
// The live events as the shell asks about them; meta implements it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/type_name.h"
#include "shell/types/regular_event_type.h"

// One timed event as the game server describes it.
struct RegularEventModel {
  struct TutorialRewards {
    bool Claimed = false;
    // Boost name ("bomb", "color", ...) to amount, in the server's order.
    std::map<std::string, std::int32_t> Rewards;
  };
  std::string Id;
  RegularEventType EventType = RegularEventType::DoubleXp;
  engine::DateTime StartsAt;
  engine::DateTime EndsAt;
  std::int32_t MinLevel = 0;
  TutorialRewards Reward;

  // start <= now <= end (UTC) and the player's level at least the minimum.
  bool IsActive(std::int32_t playerLevel, const engine::DateTime& utcNow) const {
    return StartsAt <= utcNow && utcNow <= EndsAt && playerLevel >= MinLevel;
  }
  // The end minus the current UTC time (negative once over).
  engine::TimeSpan TimeLeft() const;
};

// The menus' text for a live-event kind.
struct EventTypeDataMapping {
  RegularEventType EventType = RegularEventType::DoubleXp;
  std::string TitleLocaKey;
};

class IRegularEventsModel {
 public:
  virtual ~IRegularEventsModel() = default;
  virtual void Initialize() = 0;
  // Some known event of that type runs now (both ends inclusive) for the player's level.
  virtual bool IsEventActive(RegularEventType type) const = 0;
  // Starts (at most one at a time) the refresh from the game server; null when none runs.
  virtual std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() { return nullptr; }
  // Marks the stored event with that id as claimed and saves.
  virtual void ClaimRewardLocal(const std::string& /*eventId*/) {}
  // The cached events active for the main player, in cached order.
  virtual std::vector<RegularEventModel> GetActiveEvents() const { return {}; }
  // Whether Initialize has run (analytics read the active event only then).
  virtual bool IsInitialized() const { return false; }
};

GAME_TYPE_NAME(IRegularEventsModel, "IRegularEventsModel")
