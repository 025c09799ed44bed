#pragma once
// The game's analytics vocabulary: each call builds one parameter map and tracks it.
// Parameter values are enumeration names in lower case and "NULL" for a missing value.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/neighbours/rewards_delta.h"
#include "engine/culture/culture_info.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/mission_type.h"
#include "shell/types/resource_type.h"
#include "shell/types/reward_type.h"
#include "shell/neighbours/life_request_type.h"

// What the "mission" event reads of a mission (the missions model lives above telemetry).
struct TrackedMission {
  std::string id;
  double progress = 0;
  std::string kind;  // the mission kind's member name ("ExplodeGems")
  std::int32_t goal = 0;
  MissionType type = MissionType::MissionBoostBombExplodeGems;
};

// One league reward: a type (none for an entry without one) and an amount.
struct TrackedReward {
  std::optional<RewardType> type;
  std::int32_t amount = 0;
};

struct TrackedJackpot {
  std::int32_t gold = 0;
  std::int32_t coins = 0;
};

class TrackingCalls {
 public:
  static void TrackRequestSend(LifeRequestType type, const std::vector<std::string>& recipientIds);
  static void TrackSpend(const std::string& itemType, const std::string& itemId, std::int32_t quantity,
                         ResourceType currency, std::int32_t price);
  static void TrackSpin(const RewardsDelta& rewards, const std::string& wheelTypeName);
  static void TrackMission(const std::string& action, const TrackedMission* mission);
  static void TrackResourceIncrease(const std::string& category, const std::string& source,
                                    const std::string& resourceName, std::int32_t quantity,
                                    const std::string& transactionId);
  static void TrackResourceIncrease(const std::string& category, const std::string& source, ResourceType resource,
                                    std::int32_t quantity, const std::string& transactionId);
  static void TrackGtEot(const std::vector<TrackedReward>* rewards);
  static void TrackTbEotClaim(const std::optional<TrackedJackpot>& jackpot);
  static void TrackBoostUsage(BoostBaseType type);

  // The device's number culture for the mission progress text (en-US until set).
  static void SetDeviceCulture(engine::CultureInfo culture);
  static std::string ProgressText(double progress);
  // The round tracker's current round id (empty without one).
  static std::string CurrentRoundId();
};
