#pragma once
// One wheel's reward table: the ordered segments (index i is segment i on the screen),
// each a rarity and a rewards delta with one field set, and a weight per rarity.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "shell/neighbours/rewards_delta.h"
#include "engine/runtime/enum_table.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/types/reward_type.h"

enum class SpinningWheelRewardRarity : int { Low = 0, Normal = 1, High = 2 };
GAME_ENUM(SpinningWheelRewardRarity, GAME_ENUM_VALUE(Low), GAME_ENUM_VALUE(Normal), GAME_ENUM_VALUE(High))

class SpinningWheelReward {
 public:
  SpinningWheelRewardRarity Rarity = SpinningWheelRewardRarity::Low;
  ::RewardsDelta RewardsDelta;

  SpinningWheelReward() = default;
  SpinningWheelReward(SpinningWheelRewardRarity rarity, const ::RewardsDelta& delta)
      : Rarity(rarity), RewardsDelta(delta) {}
  // The copy owns a delta of its own: changing it leaves the table alone.
  SpinningWheelReward(const SpinningWheelReward& other)
      : Rarity(other.Rarity), RewardsDelta(::RewardsDelta::CopyOf(other.RewardsDelta)) {}
  SpinningWheelReward& operator=(const SpinningWheelReward& other) {
    Rarity = other.Rarity;
    RewardsDelta = ::RewardsDelta::CopyOf(other.RewardsDelta);
    return *this;
  }

  // The first field present, in the order lives, gold, coins, bomb, time, color, hole,
  // sort, the six unlimited durations, wood_spin, diamond_spin; 0 when none is.
  std::int32_t GetRewardValue() const;
  RewardType GetRewardType(const IRegularEventsModel& events) const { return GetRewardType(events, RewardsDelta); }
  // The kind of the delta's first present field; colour, hole and cube boosts are their
  // enhanced kinds while the matching empowered event runs.
  static RewardType GetRewardType(const IRegularEventsModel& events, const ::RewardsDelta& delta);
  static std::int32_t GetRewardValue(const ::RewardsDelta& delta);
};

class SpinningWheelRewards {
 public:
  std::vector<SpinningWheelReward> WheelRewards;
  // Spelled as the tables' readers have always known it; the JSON key is "probabilities".
  std::map<SpinningWheelRewardRarity, float> Propabilities;

  // The weight of the rarity. A rarity without a weight counts 0, with a warning (a
  // table missing one would otherwise stop every spin of that wheel).
  float GetProbabilityForRarity(SpinningWheelRewardRarity rarity) const;
};
