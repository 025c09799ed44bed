/*
 * A group size is scaled by a multiplier and brought back to an int, and the way of rounding
 * differs by calculator, so it is part of the result. The gem group's Process is final; variants
 * change only GetMultiplier. Balance figures are read from Data, so ApplyBalanceData has to run
 * before Process.
 */
#include "round/score/score_calculator.h"

#include <cmath>

#include "engine/runtime/rounding.h"

int BaseGemGroupCalculator::Process(int groupSize, CalculationMode mode) {
  const float base = Data.ScoreForRemovedGem * static_cast<float>(groupSize);
  const float points = base * GetMultiplier(mode, groupSize);
  return static_cast<int>(std::trunc(points));
}

float BaseGemGroupCalculator::GetMultiplier(CalculationMode mode, int groupSize) {
  // Fire mode replaces the size multiplier instead of adding to it. Otherwise up to 3 gems count
  // as small, 4 to 7 as medium and 8 or more as big.
  if (mode == CalculationMode::FireMode) return Data.MagicFireMultiplier;
  if (groupSize >= MinSizeBigGemGroup) return Data.ScoreBigGroupMultiplier;
  if (groupSize < MinSizeMidGemGroup) return Data.ScoreSmallGroupMultiplier;
  return Data.ScoreMediumGroupMultiplier;
}

int DiamondCalculator::Process(int groupSize, CalculationMode /*mode*/) {
  const float base = Data.ScoreForRemovedGem * static_cast<float>(groupSize);
  // Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  return engine::RoundHalfEvenToInt32(base * Data.SpecialGemMultiplier);
}

int FrenzyCoinGemGroupCalculator::Process(int groupSize, CalculationMode /*mode*/) {
  // A multiplier of 0.5 and 3 gems make 1.5, paid as 2 coins.
  return static_cast<int>(std::ceil(Data.FrenzyCoinMultiplier * static_cast<float>(groupSize)));
}

int GoldDustGemGroupCalculator::Process(int groupSize, CalculationMode /*mode*/) {
  return engine::RoundHalfEvenToInt32(Data.GoldDustMultiplier * static_cast<float>(groupSize));
}

void GoldDustGemGroupCalculator::ConvertScoreToGoldDustScore(int score, float& decimalGoldDustScore,
                                                             int& intGoldDustScore) {
  // Single precision on purpose: 0.01f * score as the balance was tuned.
  const float value = static_cast<float>(score) * 0.01f;
  // A score of 250 splits into 2 whole and a fraction of 0.5.
  intGoldDustScore = static_cast<int>(std::floor(value));
  decimalGoldDustScore = value - static_cast<float>(intGoldDustScore);
}

float MysticBombBoostScoreCalculator::GetMultiplier(CalculationMode /*mode*/, int /*groupSize*/) {
  return Data.BoostBombMultiplier;
}

int GoldDiamondGroupCalculator::Process(int groupSize, CalculationMode mode) {
  return static_cast<int>(std::trunc(GetModeMultiplier(mode) * static_cast<float>(groupSize)));
}
