/*
 * Reduces a rewards delta to the one kind and amount a wheel segment stands for, and looks up the
 * weight of a rarity. Kind and amount come from two separate walks over the same ordered table,
 * each stopping at the first field present, so they agree on the field. The kind also depends on
 * the events running at the moment of the call, so one delta can change its kind between two
 * calls.
 */
#include "meta/rewards/spinning_wheel_reward.h"

#include <string>

#include "engine/runtime/log.h"

namespace {

using Amount = RewardsDelta::Amount;

// The delta's fields in the order both the type and the value are read.
struct Field {
  // Pointer to member, so one loop can read each listed field as delta.*member.
  Amount RewardsDelta::*member;
  RewardType type;
};
// The order decides which field wins when several are present: gold 4 beside 60 s of unlimited
// life reads as Gold and 4. A delta whose present fields are not listed here reads as None and 0.
constexpr Field Fields[] = {
    {&RewardsDelta::LivesDelta, RewardType::Lives},
    {&RewardsDelta::GoldDelta, RewardType::Gold},
    {&RewardsDelta::CoinsDelta, RewardType::Coins},
    {&RewardsDelta::BombBoostsDelta, RewardType::Bomb},
    {&RewardsDelta::TimeBoostsDelta, RewardType::Time},
    {&RewardsDelta::ColorBoostsDelta, RewardType::Color},
    {&RewardsDelta::BlackHoleBoostsDelta, RewardType::Hole},
    {&RewardsDelta::SuperCubeBoostsDelta, RewardType::Sort},
    {&RewardsDelta::UnlimitedSecondsLife, RewardType::UnlimitedLife},
    {&RewardsDelta::UnlimitedSecondsBomb, RewardType::UnlimitedBomb},
    {&RewardsDelta::UnlimitedSecondsTime, RewardType::UnlimitedTime},
    {&RewardsDelta::UnlimitedSecondsColor, RewardType::UnlimitedColor},
    {&RewardsDelta::UnlimitedSecondsBlackHole, RewardType::UnlimitedHole},
    {&RewardsDelta::UnlimitedSecondsSuperCube, RewardType::UnlimitedSort},
    {&RewardsDelta::WoodSpinDelta, RewardType::WoodSpin},
    {&RewardsDelta::DiamondSpinDelta, RewardType::DiamondSpin},
};

}  // namespace

std::int32_t SpinningWheelReward::GetRewardValue() const { return GetRewardValue(RewardsDelta); }

std::int32_t SpinningWheelReward::GetRewardValue(const ::RewardsDelta& delta) {
  // The test is for presence, not size: a field that is present with 0 ends the walk and returns
  // that 0.
  for (const auto& field : Fields)
    if (const auto& amount = delta.*field.member) return *amount;
  return 0;
}

RewardType SpinningWheelReward::GetRewardType(const IRegularEventsModel& events, const ::RewardsDelta& delta) {
  for (const auto& field : Fields) {
    if (!(delta.*field.member)) continue;
    // Just these three boosts have an enhanced kind; their unlimited durations keep the kind from
    // the table.
    switch (field.type) {
      case RewardType::Color:
        return events.IsEventActive(RegularEventType::EmpoweredColor) ? RewardType::EnhancedColor : RewardType::Color;
      case RewardType::Hole:
        return events.IsEventActive(RegularEventType::EmpoweredHoleBinary) ||
                       events.IsEventActive(RegularEventType::EmpoweredHoleSuperNova)
                   ? RewardType::EnhancedHole
                   : RewardType::Hole;
      case RewardType::Sort:
        return events.IsEventActive(RegularEventType::EmpoweredCube) ? RewardType::EnhancedSort : RewardType::Sort;
      default: return field.type;
    }
  }
  return RewardType::None;
}

float SpinningWheelRewards::GetProbabilityForRarity(SpinningWheelRewardRarity rarity) const {
  auto it = Propabilities.find(rarity);
  if (it != Propabilities.end()) return it->second;
  engine::Log::Warning("Rewards: no weight for rarity " + std::string(engine::EnumName(rarity)) + ", counted as 0");
  return 0.0f;
}
