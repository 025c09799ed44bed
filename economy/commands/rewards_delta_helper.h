#pragma once
// Between the wire's reward record and the reward maps of transactions and popups.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/neighbours/rewards_delta.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_resource.h"
#include "shell/types/reward_type.h"

namespace RewardsDeltaHelper {

struct RewardResourceDataEntry {
  std::string Key;
  IResource* MainPlayerResourceData = nullptr;
  std::int32_t Delta = 0;
};

// Lives, gold, coins and the five boosts, in that order, each only when set.
std::vector<RewardResourceDataEntry> GetRewardResourceDataEntries(IMainPlayer& player, const RewardsDelta& delta);
// Each amount added to the field of its kind (sums saturate); none, double experience and
// lives multipliers are skipped.
RewardsDelta GetRewardsDeltaByRewardTypeDictionary(const std::map<RewardType, int>& rewards);
void AddEntryIfHasValue(std::vector<RewardResourceDataEntry>& entries, std::optional<std::int32_t> amount,
                        const std::string& key, IResource& resource);

}  // namespace RewardsDeltaHelper
