/*
 * Turns a reward kind and its value into localized text. Counted kinds build a localization key
 * from the kind and the number, while timed kinds treat the value as seconds and end in
 * GetTimeText, which picks the hour or minute wording.
 */
#include "meta/rewards/reward_type_localizer.h"

#include <cctype>
#include <cmath>

#include "engine/runtime/enum_table.h"
#include "shell/localization/localization_service.h"

namespace {

// The same enum range also indexes the label list in GetUnlimitedSubHeaderText.
bool IsUnlimited(RewardType type) { return type >= RewardType::UnlimitedLife && type <= RewardType::UnlimitedSort; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool RewardTypeLocalizer::ShowRewardAmountText(RewardType type) {
  return !IsUnlimited(type) && type != RewardType::DoubleXp;
}

std::string RewardTypeLocalizer::GetSubheaderText(RewardType type, std::int32_t value) {
  // 0, 1 and negative values take the singular key.
  const std::string suffix = value >= 2 ? "_pl" : "";
  std::string key;
  switch (type) {
    case RewardType::Bomb: key = "income_bomb"; break;
    case RewardType::Time: key = "income_time"; break;
    case RewardType::Color:
    case RewardType::EnhancedColor: key = "income_color"; break;
    case RewardType::Hole:
    case RewardType::EnhancedHole: key = "income_hole"; break;
    case RewardType::Sort:
    case RewardType::EnhancedSort: key = "income_sort"; break;
    case RewardType::DoubleXp: return GetTimeText(L::Format("text_DoubleXP"), value);
    default:
      if (IsUnlimited(type)) return GetUnlimitedSubHeaderText(type, value);
      // Built from the enum name, so renaming a kind changes its key: Coins with 500 asks for
      // "income_coins_pl".
      key = "income_" + Lower(engine::EnumName(type));
      break;
  }
  return L::Format(key + suffix, {value});
}

std::string RewardTypeLocalizer::GetUnlimitedSubHeaderText(RewardType type, std::int32_t value) {
  // One label per kind in enum order from UnlimitedLife; a kind added or moved in that range needs
  // the same change here.
  static constexpr const char* Labels[] = {"label_ul_lives",        "label_ul_bombs",     "label_ul_time",
                                           "label_ul_color_splash", "label_ul_blackhole", "label_ul_supercubes"};
  // Keeps the index inside the list; other kinds get the bare time.
  if (!IsUnlimited(type)) return GetTimeText("", value);
  const auto index = static_cast<int>(type) - static_cast<int>(RewardType::UnlimitedLife);
  return GetTimeText(L::Format(Labels[index]), value);
}

std::string RewardTypeLocalizer::GetTimeText(const std::string& appendText, std::int32_t seconds) {
  const float asFloat = static_cast<float>(seconds);
  const float minutesF = std::floor(asFloat / 60.0f);
  const float hoursF = std::floor(asFloat / 3600.0f);
  const auto minutes = static_cast<std::int32_t>(minutesF);
  const auto hours = static_cast<std::int32_t>(hoursF);
  // 1800 seconds gives 30 minutes, 5400 gives the singular hour and 7200 gives 2 hours.
  if (hours <= 0) return L::Format("label_minutesof", {minutes, appendText});
  if (hours == 1) return L::Format("label_hourof_singular", {1, appendText});
  return L::Format("label_hoursof", {hours, appendText});
}
