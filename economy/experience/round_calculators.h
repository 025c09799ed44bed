#pragma once
// The score bonus of a level, the coins of a round and the gold a level-up brings.
#include <cstdint>

class BonusCalculator {
 public:
  // A fraction: level 7 gives 0.09, level 98 and above 0.45.
  static float CalculateBonusForLevel(std::int32_t level);
};

class CoinsCalculator {
 public:
  // 25 to 145, ending in 0 or 5.
  static std::int32_t CalculateCoins(std::int32_t score, std::int32_t averageScore);
};

class GoldCalculator {
 public:
  static std::int32_t CalculateGoldForLevel(std::int32_t level);
  // The gold of every level reached going from `from` to `to`.
  static std::int32_t CalculateGoldWon(std::int32_t from, std::int32_t to);
};
