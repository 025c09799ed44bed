/*
 * Turns granted rewards into changes of the player's stocks, wheel tickets and unlimited periods.
 * Single rewards are routed by a switch or test on their kind, while combined ones arrive as a
 * RewardsDelta whose empty fields are skipped. Three effects must be kept apart: adding to a
 * stock, overwriting it with a total, and extending an unlimited end date by a number of seconds.
 * Store quantities arrive in 64 bits and are narrowed before use.
 */
#include "economy/player/reward_transactions.h"

#include <algorithm>
#include <limits>

#include "economy/player/main_player.h"
#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/utilities/date_time_utils.h"

namespace {

// Shared end for reward kinds a transaction cannot apply: the error is logged and the player stays
// unchanged.
void NoDefinition(RewardType type) {
  engine::Log::Error("No definition how to update the RewardResource: " + std::string(engine::EnumName(type)));
}

// Clamps to the 32-bit range rather than letting the cast wrap: 3,000,000,000 becomes
// 2,147,483,647, with a warning. Values exactly at a bound pass unchanged and unreported.
std::int32_t Narrow(std::int64_t quantity) {
  if (quantity > std::numeric_limits<std::int32_t>::max() || quantity < std::numeric_limits<std::int32_t>::min())
    ZynDebug::LogWarning("", "Purchase quantity " + std::to_string(quantity) + " clamped to 32 bits");
  // The clamp works in 64 bits, so the cast around it can no longer change the value.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(quantity, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void AddIf(Resource& resource, const RewardsDelta::Amount& delta) {
  if (delta) resource.Add(*delta);
}

void AddTickets(SpinningWheelInventory& inventory, std::int64_t delta) {
  // SpinTickets is a bare counter that does not saturate by itself, so the sum is widened first:
  // 2,147,483,647 plus 1 stays at the maximum instead of overflowing. The lower bound is the
  // 32-bit minimum, not zero.
  std::int64_t sum = static_cast<std::int64_t>(inventory.SpinTickets) + delta;
  inventory.SpinTickets = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void UpdateBoostAfterEventsTransaction::Execute(MainPlayer& player) {
  static const std::pair<const char*, BoostBaseType> keys[] = {{"bomb", BoostBaseType::MysticBomb},
                                                               {"time", BoostBaseType::TimeBonus},
                                                               {"color", BoostBaseType::ColorSplash},
                                                               {"hole", BoostBaseType::BlackHole},
                                                               {"sort", BoostBaseType::SuperCube}};
  // Stocks whose name is missing from boosts_ are kept, and unknown names are ignored. With bomb
  // at 3 and hole at 0, MysticBomb becomes 3, BlackHole becomes 0, and the other three stay as
  // they were.
  for (const auto& [key, value] : boosts_)
    for (const auto& [name, kind] : keys)
      if (key == name) player.GetBoostData(kind).Set(value);
}

void RecieptGiftLinkTransaction::Execute(MainPlayer& player) {
  // There is no default case: a type not listed here changes nothing and logs nothing.
  switch (type_) {
    case GiftType::Life: player.LivesData().Add(amount_); break;
    case GiftType::Coins: player.CoinsData().Add(amount_); break;
    case GiftType::Gold: player.GoldData().Add(amount_); break;
    case GiftType::Bomb: player.GetBoostData(BoostBaseType::MysticBomb).Add(amount_); break;
    case GiftType::Time: player.GetBoostData(BoostBaseType::TimeBonus).Add(amount_); break;
    case GiftType::Color: player.GetBoostData(BoostBaseType::ColorSplash).Add(amount_); break;
    case GiftType::Sort: player.GetBoostData(BoostBaseType::SuperCube).Add(amount_); break;
  }
}

void UpdateResourcesTransaction::Execute(MainPlayer& player) {
  switch (type_) {
    case RewardType::Lives: player.LivesData().Add(quantity_); break;
    case RewardType::Gold: player.GoldData().Add(quantity_); break;
    case RewardType::Coins: player.CoinsData().Add(quantity_); break;
    // Boosts, tickets and unlimited periods end here; UpdateResourcesAfterIapTransaction is the
    // one that applies those kinds.
    default: NoDefinition(type_);
  }
}

void UpdateResourcesAfterFbRequestTransaction::Execute(MainPlayer& player) {
  if (type_ == RewardType::Lives)
    player.LivesData().Add(quantity_);
  else
    NoDefinition(type_);
}

void UpdateResourcesAfterIapTransaction::Execute(MainPlayer& player) {
  std::int64_t now = DateTimeUtils::GetSecondsSince1970();
  // For the unlimited kinds q is a duration in seconds, so 86,400 stands for one day; for the
  // others it is a number of units.
  std::int32_t q = Narrow(quantity_);
  switch (type_) {
    case RewardType::Lives: player.LivesData().Add(q); break;
    case RewardType::Gold: player.GoldData().Add(q); break;
    case RewardType::Coins: player.CoinsData().Add(q); break;
    case RewardType::Bomb: player.GetBoostData(BoostBaseType::MysticBomb).Add(q); break;
    case RewardType::Time: player.GetBoostData(BoostBaseType::TimeBonus).Add(q); break;
    // Plain and enhanced kinds share one stock, so the two cannot be told apart once added.
    case RewardType::Color:
    case RewardType::EnhancedColor: player.GetBoostData(BoostBaseType::ColorSplash).Add(q); break;
    case RewardType::Hole:
    case RewardType::EnhancedHole: player.GetBoostData(BoostBaseType::BlackHole).Add(q); break;
    case RewardType::Sort:
    case RewardType::EnhancedSort: player.GetBoostData(BoostBaseType::SuperCube).Add(q); break;
    case RewardType::UnlimitedLife: player.LivesData().AddToUnlimitedEndDate(now, q); break;
    case RewardType::UnlimitedBomb: player.GetBoostData(BoostBaseType::MysticBomb).AddToUnlimitedEndDate(now, q); break;
    case RewardType::UnlimitedTime: player.GetBoostData(BoostBaseType::TimeBonus).AddToUnlimitedEndDate(now, q); break;
    case RewardType::UnlimitedColor:
      player.GetBoostData(BoostBaseType::ColorSplash).AddToUnlimitedEndDate(now, q);
      break;
    case RewardType::UnlimitedHole: player.GetBoostData(BoostBaseType::BlackHole).AddToUnlimitedEndDate(now, q); break;
    case RewardType::UnlimitedSort: player.GetBoostData(BoostBaseType::SuperCube).AddToUnlimitedEndDate(now, q); break;
    // Tickets are kept in the wheel inventories, not in a Resource, hence the separate helper.
    case RewardType::WoodSpin: AddTickets(player.WoodInventory(), q); break;
    case RewardType::DiamondSpin: AddTickets(player.DiamondInventory(), q); break;
    default: NoDefinition(type_);
  }
}

// Effects can combine: a record with 2 bombs and 600 unlimited bomb seconds changes both the count
// and the end date of MysticBomb.
void SpinningWheelRewardsTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Updating with spinning wheel rewards");
  const RewardsDelta& d = delta_;
  AddIf(player.LivesData(), d.LivesDelta);
  AddIf(player.GoldData(), d.GoldDelta);
  AddIf(player.CoinsData(), d.CoinsDelta);
  AddIf(player.GetBoostData(BoostBaseType::MysticBomb), d.BombBoostsDelta);
  AddIf(player.GetBoostData(BoostBaseType::TimeBonus), d.TimeBoostsDelta);
  AddIf(player.GetBoostData(BoostBaseType::ColorSplash), d.ColorBoostsDelta);
  AddIf(player.GetBoostData(BoostBaseType::BlackHole), d.BlackHoleBoostsDelta);
  AddIf(player.GetBoostData(BoostBaseType::SuperCube), d.SuperCubeBoostsDelta);
  if (d.WoodSpinDelta) AddTickets(player.WoodInventory(), *d.WoodSpinDelta);
  if (d.DiamondSpinDelta) AddTickets(player.DiamondInventory(), *d.DiamondSpinDelta);
  // Read once, so that all periods granted by the same record are measured from the same second.
  std::int64_t now = DateTimeUtils::GetSecondsSince1970();
  auto extend = [now](Resource& resource, const RewardsDelta::Amount& seconds) {
    if (seconds) resource.AddToUnlimitedEndDate(now, *seconds);
  };
  extend(player.GetBoostData(BoostBaseType::MysticBomb), d.UnlimitedSecondsBomb);
  extend(player.GetBoostData(BoostBaseType::TimeBonus), d.UnlimitedSecondsTime);
  extend(player.GetBoostData(BoostBaseType::ColorSplash), d.UnlimitedSecondsColor);
  extend(player.GetBoostData(BoostBaseType::BlackHole), d.UnlimitedSecondsBlackHole);
  extend(player.GetBoostData(BoostBaseType::SuperCube), d.UnlimitedSecondsSuperCube);
  extend(player.LivesData(), d.UnlimitedSecondsLife);
}

void FreeBoostsGrantingTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Updating / granting free boosts rewards.");
  // Copying just the boost fields works as a filter: gold, lives, tickets or unlimited seconds in
  // delta_ never reach the player.
  RewardsDelta boosts;
  boosts.BombBoostsDelta = delta_.BombBoostsDelta;
  boosts.TimeBoostsDelta = delta_.TimeBoostsDelta;
  boosts.ColorBoostsDelta = delta_.ColorBoostsDelta;
  boosts.BlackHoleBoostsDelta = delta_.BlackHoleBoostsDelta;
  boosts.SuperCubeBoostsDelta = delta_.SuperCubeBoostsDelta;
  AddIf(player.GetBoostData(BoostBaseType::MysticBomb), boosts.BombBoostsDelta);
  AddIf(player.GetBoostData(BoostBaseType::TimeBonus), boosts.TimeBoostsDelta);
  AddIf(player.GetBoostData(BoostBaseType::ColorSplash), boosts.ColorBoostsDelta);
  AddIf(player.GetBoostData(BoostBaseType::BlackHole), boosts.BlackHoleBoostsDelta);
  AddIf(player.GetBoostData(BoostBaseType::SuperCube), boosts.SuperCubeBoostsDelta);
}

void TeamBattleRewardTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Adding " + std::to_string(gold_) + " gold and " + std::to_string(coins_) +
                    " coins after having won TB");
  player.GoldData().Add(gold_);
  player.CoinsData().Add(coins_);
}
