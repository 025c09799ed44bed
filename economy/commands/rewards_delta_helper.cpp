/*
 * Converts rewards in two directions: a delta record becomes a list of entries pointing at the
 * player's resources, and a map of reward kinds becomes a delta record. In both, an unset amount
 * is distinct from zero. The functions keep no state of their own.
 */
#include "economy/commands/rewards_delta_helper.h"

namespace RewardsDeltaHelper {

// Tests for presence, not value, so a set amount of 0 still adds an entry. The entry stores the
// resource's address without owning it and must not outlive that resource.
void AddEntryIfHasValue(std::vector<RewardResourceDataEntry>& entries, std::optional<std::int32_t> amount,
                        const std::string& key, IResource& resource) {
  if (amount) entries.push_back(RewardResourceDataEntry{key, &resource, *amount});
}

// Unlimited durations and wheel spins get no entry, even when they are set in the delta.
std::vector<RewardResourceDataEntry> GetRewardResourceDataEntries(IMainPlayer& player, const RewardsDelta& d) {
  std::vector<RewardResourceDataEntry> entries;
  AddEntryIfHasValue(entries, d.LivesDelta, "lives", player.Lives());
  AddEntryIfHasValue(entries, d.GoldDelta, "gold", player.Gold());
  AddEntryIfHasValue(entries, d.CoinsDelta, "coins", player.Coins());
  AddEntryIfHasValue(entries, d.BombBoostsDelta, "bomb", player.GetBoost(BoostBaseType::MysticBomb));
  AddEntryIfHasValue(entries, d.TimeBoostsDelta, "time", player.GetBoost(BoostBaseType::TimeBonus));
  AddEntryIfHasValue(entries, d.ColorBoostsDelta, "color", player.GetBoost(BoostBaseType::ColorSplash));
  AddEntryIfHasValue(entries, d.BlackHoleBoostsDelta, "hole", player.GetBoost(BoostBaseType::BlackHole));
  AddEntryIfHasValue(entries, d.SuperCubeBoostsDelta, "sort", player.GetBoost(BoostBaseType::SuperCube));
  return entries;
}

RewardsDelta GetRewardsDeltaByRewardTypeDictionary(const std::map<RewardType, int>& rewards) {
  RewardsDelta delta;
  for (const auto& [kind, amount] : rewards) {
    // Stays null for kinds without a field, which are then skipped.
    RewardsDelta::Amount* field = nullptr;
    switch (kind) {
      case RewardType::Lives: field = &delta.LivesDelta; break;
      case RewardType::Gold: field = &delta.GoldDelta; break;
      case RewardType::Coins: field = &delta.CoinsDelta; break;
      case RewardType::Bomb: field = &delta.BombBoostsDelta; break;
      case RewardType::Time: field = &delta.TimeBoostsDelta; break;
      // Plain and enhanced kinds share one field, here and for the hole and sort boosts below, so
      // the difference is lost in the delta.
      case RewardType::Color:
      case RewardType::EnhancedColor: field = &delta.ColorBoostsDelta; break;
      case RewardType::Hole:
      case RewardType::EnhancedHole: field = &delta.BlackHoleBoostsDelta; break;
      case RewardType::Sort:
      case RewardType::EnhancedSort: field = &delta.SuperCubeBoostsDelta; break;
      case RewardType::UnlimitedLife: field = &delta.UnlimitedSecondsLife; break;
      case RewardType::UnlimitedBomb: field = &delta.UnlimitedSecondsBomb; break;
      case RewardType::UnlimitedTime: field = &delta.UnlimitedSecondsTime; break;
      case RewardType::UnlimitedColor: field = &delta.UnlimitedSecondsColor; break;
      case RewardType::UnlimitedHole: field = &delta.UnlimitedSecondsBlackHole; break;
      case RewardType::UnlimitedSort: field = &delta.UnlimitedSecondsSuperCube; break;
      case RewardType::WoodSpin: field = &delta.WoodSpinDelta; break;
      case RewardType::DiamondSpin: field = &delta.DiamondSpinDelta; break;
      default: break;
    }
    // A map holds each kind once, so adding matters for the shared fields: Color 2 sets the colour
    // field to 2, then EnhancedColor 1 raises it to 3. Assigning would keep only the later amount.
    if (field) *field = RewardsDelta::AddNullables(*field, amount);
  }
  return delta;
}

}  // namespace RewardsDeltaHelper
