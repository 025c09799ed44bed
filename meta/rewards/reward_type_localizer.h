#pragma once
// A reward as localized text: whether it shows an amount, its popup subheader and the
// time texts of the timed kinds.
#include <cstdint>
#include <string>

#include "shell/types/reward_type.h"

class RewardTypeLocalizer {
 public:
  // False for the unlimited kinds and double experience (durations, not amounts).
  static bool ShowRewardAmountText(RewardType type);
  // "income_<kind>" ("_pl" from 2 on) with the value; durations as time texts.
  static std::string GetSubheaderText(RewardType type, std::int32_t value);
  static std::string GetUnlimitedSubHeaderText(RewardType type, std::int32_t value);
  // Whole hours when there is at least one (the minutes dropped), else whole minutes;
  // the divisions are single-precision floors.
  static std::string GetTimeText(const std::string& appendText, std::int32_t seconds);
};
