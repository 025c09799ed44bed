#pragma once
// The wheels' fixed numbers, shared by the reward tables, the wheel commands and the
// wheel screen.
#include <cstdint>

namespace QmConfiguration::Menu::SpinningWheel {

// The spin made while the bar counter is 4 wins the jackpot.
inline constexpr std::int32_t JackpotSpinsCount = 5;
// Video spins per day on the wooden wheel.
inline constexpr std::int32_t MaxAdsPerDay = 8;
inline constexpr std::int32_t WatchVideoBlockNextSpinDurationInSeconds = 600;
// From the first spin after a free ticket to the next free ticket (23 hours).
inline constexpr std::int32_t FreeSpinResetDurationInSeconds = 82800;
inline constexpr std::int32_t WoodWheelSpinGoldCost = 2;
inline constexpr std::int32_t DiamondWheelSpinGoldCost = 5;

}  // namespace QmConfiguration::Menu::SpinningWheel
