#pragma once
// The outcome of one spin: the rolled segment, what the game server is told, and the
// jackpot of this moment (won or not).
#include <cstdint>
#include <optional>

#include "meta/rewards/spinning_wheel_reward.h"
#include "shell/neighbours/rewards_delta.h"
#include "shell/types/reward_type.h"

struct SpinningWheelSpinResult {
  std::int32_t RewardIndex = -1;
  // The table's own segment; never changed.
  SpinningWheelReward Reward;
  // The segment plus the jackpot when won, plus minus the price on a gold spin.
  SpinningWheelReward RewardBE;
  ::RewardType RewardType = ::RewardType::None;
  // None when this spin wins no jackpot.
  std::optional<RewardsDelta> JackpotDelta;
  ::RewardType JackpotType = ::RewardType::None;
  // The bar counter before the spin plus 1 (1 to 5).
  std::int32_t JackpotCount = 0;
};
