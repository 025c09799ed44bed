#pragma once
// The lives shop and refill figures.
#include <cstdint>

namespace QmConfiguration::Menu::Shop {
inline constexpr std::int32_t LifePurchaseGoldCost = 3;
inline constexpr std::int32_t LifePurchaseAmount = 5;
inline constexpr std::int32_t SecondsUntilNewLifeBase = 480;
inline constexpr std::int32_t SecondsUntilNewLifeMargin = 3;
// A life every 483 seconds, not 480.
inline constexpr std::int32_t SecondsUntilNewLifeTotal = SecondsUntilNewLifeBase + SecondsUntilNewLifeMargin;
}  // namespace QmConfiguration::Menu::Shop
