#pragma once
// Rewards as a caller lists them: kind and amount (seconds for the timed kinds), shown in
// this order.
#include <cstdint>
#include <utility>
#include <vector>

#include "shell/types/reward_type.h"

using RewardList = std::vector<std::pair<RewardType, std::int32_t>>;
