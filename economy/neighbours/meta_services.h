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
#include "shell/neighbours/i_regular_events_model.h"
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

GAME_TYPE_NAME(RewardPopups, "RewardPopups")
