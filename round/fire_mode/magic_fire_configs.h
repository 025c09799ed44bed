#pragma once
// Fire mode's tuning: how fast a streak has to be, how long fire mode lasts, and how each
// finished fire mode makes the next one harder (the tables by fire level).
#include <array>
#include <optional>

#include "shell/types/boost_base_type.h"

namespace QmConfiguration::InGame::MagicFireConfigs {

inline constexpr int ClicksToReachFireMode = 10;
inline constexpr int MaxWrongClicksAllowed = 2;
inline constexpr int MaxWrongClicksDuringFireModeAllowed = 2;
inline constexpr float WrongClicksTimeBetween = 1.0f;
inline constexpr float MaxFireDuration = 10.0f;
inline constexpr float BorderShakeDuration = 0.5f;
inline constexpr int MaxFiremodeLevels = 4;
// Outside fire mode: the longest gap between two valid taps that keeps a streak going.
inline constexpr std::array<float, MaxFiremodeLevels> ClickIntervalsByLevel{1.3f, 1.1f, 1.0f, 0.8f};
// In fire mode, once the minimum duration has passed: the longest gap between taps.
inline constexpr std::array<float, MaxFiremodeLevels> FireClickIntervalsByLevel{1.5f, 1.3f, 1.3f, 1.3f};
// How long a fire mode runs before slow tapping can end it.
inline constexpr std::array<float, MaxFiremodeLevels> MinDurationsByLevel{5.0f, 3.0f, 3.0f, 3.0f};

// The extra time after a tap on a group that carried a boost of that kind; none for the
// kinds not in the table.
inline std::optional<float> BoostHelpTime(BoostBaseType base) {
  switch (base) {
    case BoostBaseType::MysticBomb:
      return 1.5f;
    case BoostBaseType::ColorSplash:
      return 4.0f;
    case BoostBaseType::BlackHole:
      return 3.0f;
    default:
      return std::nullopt;
  }
}

}  // namespace QmConfiguration::InGame::MagicFireConfigs
