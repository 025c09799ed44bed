#include "round/score/score_calculator.h"

#include <cmath>

#include "engine/runtime/rounding.h"

int BaseGemGroupCalculator::Process(int groupSize, CalculationMode mode) {
  const float base = Data.ScoreForRemovedGem * static_cast<float>(groupSize);
  const float points = base * GetMultiplier(mode, groupSize);
  return static_cast<int>(std::trunc(points));
}

float BaseGemGroupCalculator::GetMultiplier(CalculationMode mode, int groupSize) {
  if (mode == CalculationMode::FireMode) return Data.MagicFireMultiplier;
  if (groupSize >= MinSizeBigGemGroup) return Data.ScoreBigGroupMultiplier;
  if (groupSize < MinSizeMidGemGroup) return Data.ScoreSmallGroupMultiplier;
  return Data.ScoreMediumGroupMultiplier;
}

int DiamondCalculator::Process(int groupSize, CalculationMode /*mode*/) {
  const float base = Data.ScoreForRemovedGem * static_cast<float>(groupSize);
  return engine::RoundHalfEvenToInt32(base * Data.SpecialGemMultiplier);
}
