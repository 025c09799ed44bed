/*
 * Works out the rewards of rounds and level-ups from fixed formulas. The functions keep no state,
 * and their limits are tested in order, so the first branch that fits decides.
 */
#include "economy/experience/round_calculators.h"

#include <algorithm>
#include <cmath>

float BonusCalculator::CalculateBonusForLevel(std::int32_t level) {
  float p = 0;
  auto fl = [](std::int32_t over, float by) { return std::floor(static_cast<float>(over) / by); };
  if (level >= 98) p = 45;
  else if (level >= 78) p = 40 + fl(level - 78, 4.0f);
  else if (level >= 48) p = 30 + fl(level - 48, 3.0f);
  else if (level >= 8) p = 10 + fl(level - 8, 2.0f);
  else if (level >= 2) p = static_cast<float>(level + 2);
  return p / 100.0f;
}

std::int32_t CoinsCalculator::CalculateCoins(std::int32_t score, std::int32_t averageScore) {
  float r = static_cast<float>(score) / static_cast<float>(std::max(100000, averageScore));
  float c;
  // Comparing as double matters: 0.33f is slightly above 0.33, so 33000 / 100000 takes the second
  // branch and ends at 40 coins.
  if (static_cast<double>(r) <= 0.33)
    c = std::max(20.0f, 70.0f * r + 5.0f);
  else if (static_cast<double>(r) <= 0.8)
    c = (2.08f * r - 0.645f) * 60.0f + 35.0f;
  else
    c = std::min(140.0f, (2.04f * r - 1.65f) * 30.0f + 95.0f);
  // From here c is rounded to the nearest 5, halves down, and 5 is added: 37.48 gives 35 + 5 = 40.
  auto base = static_cast<std::int32_t>(10 * std::floor(c / 10.0f) + 5);
  float m = std::fmod(c, 10.0f);
  if (m > 7.5f) return base + 10;
  if (m > 2.5f) return base + 5;
  return base;
}

std::int32_t GoldCalculator::CalculateGoldForLevel(std::int32_t level) {
  if (level >= 100) return 5;
  if (level >= 75) return 4;
  if (level >= 50) return 3;
  if (level >= 20) return 2;
  if (level >= 4) return 1;
  return 0;
}

std::int32_t GoldCalculator::CalculateGoldWon(std::int32_t from, std::int32_t to) {
  std::int32_t gold = 0;
  // The starting level pays nothing: 49 to 51 adds levels 50 and 51, 3 + 3 = 6.
  for (std::int32_t l = from; l < to; ++l) gold += CalculateGoldForLevel(l + 1);
  return gold;
}
