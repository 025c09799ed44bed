#pragma once
// What the economy's reward commands use of the meta features: the reward popups and the
// live event records. Meta implements them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/type_name.h"
#include "shell/types/regular_event_type.h"
#include "shell/types/reward_type.h"

// Bound under this class; on its own it shows nothing and ends at once.
class RewardPopups {
 public:
  virtual ~RewardPopups() = default;
  // Ends when the popup is dismissed; null when none is shown.
  virtual std::shared_ptr<engine::RoutineHandle> ShowRewardPopup(const std::string& /*header*/,
                                                                 const std::string& /*subheader*/,
                                                                 const std::map<RewardType, int>& /*rewards*/,
                                                                 bool /*playIntroSound*/, bool /*playOutroSound*/) {
    return nullptr;
  }
};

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
};

GAME_TYPE_NAME(RewardPopups, "RewardPopups")
