/*
 * Turns a reward's kind and number into the text and icon of one item; for timed kinds the number
 * is in seconds.
 */
#include "meta/reward_popups/reward_item_controller.h"

#include <cmath>

#include "shell/localization/localization_service.h"

bool RewardItemController::IsTimed(RewardType type) {
  // Relies on the enum's order: whatever lies between these two kinds counts as timed.
  return (type >= RewardType::UnlimitedLife && type <= RewardType::UnlimitedSort) || type == RewardType::DoubleXp;
}

std::string RewardItemController::GetRewardDescriptionText(RewardType type, std::int32_t value) {
  if (!IsTimed(type)) return "x" + L::FormatNumber(value);
  const float seconds = static_cast<float>(value);
  const auto minutes = static_cast<std::int32_t>(std::floor(seconds / 60.0f));
  const auto hours = static_cast<std::int32_t>(std::floor(seconds / 3600.0f));
  // Leftover minutes are dropped: 5400 seconds floor to 1 hour.
  if (hours > 0) return std::to_string(hours) + L::Format("hour_shorthand");
  return std::to_string(minutes) + "min";
}

void RewardItemController::Configure(RewardType type, std::int32_t value) {
  if (_itemAmountText) _itemAmountText->text = value == 0 ? std::string() : GetRewardDescriptionText(type, value);
  // The text is already set here, so an item without an image or sprites still shows its amount.
  if (!_itemImage || !_rewardSprites) return;
  const RewardType icon = type == RewardType::Lives && value >= 2 ? RewardType::LivesMult : type;
  _itemImage->sprite = _rewardSprites->GetRewardSpriteMapping(icon).RewardImage;
}
