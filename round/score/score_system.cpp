/*
 * A removal becomes points in the calculator, the points are damped in the Normal mode, and the
 * sum goes to the view first and then out as one event. Configure sets the mode that selects both
 * the damping and the event; it leaves the total as it is. The view handler, the events and the
 * fire mode may each be null.
 */
#include "round/score/score_system.h"

#include <cmath>
#include <limits>

#include "engine/runtime/rounding.h"
#include "foundation/utilities/math_utils.h"
#include "puzzle_engine/kernel/board_types.h"

namespace {

// The total stops at the 32-bit end instead of wrapping round to a negative score.
int SaturatedSum(int total, int add) {
  // Comparing against max - add avoids the overflow that total + add could cause; this needs an
  // add that is not negative.
  return total > std::numeric_limits<int>::max() - add ? std::numeric_limits<int>::max() : total + add;
}

[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<ScoreSystem>(), true);
}

void ScoreSystem::Configure(bool scoreAvailable, GameMode mode) {
  _scoreAvailable = scoreAvailable;
  _currentGameMode = mode;
  if (scoreViewHandler) scoreViewHandler->Configure(scoreAvailable, mode);
}

void ScoreSystem::UpdateScore(int groupSize, IScoreCalculator& calculator) {
  const bool fire = magicFiremodeSystem && magicFiremodeSystem->IsActive();
  UpdateScore(calculator.Process(groupSize, fire ? CalculationMode::FireMode : CalculationMode::Default));
}

int ScoreSystem::DampedNormalScore(int total, int addScore) {
  // The total before the addition picks one factor for all of it, even when it crosses a
  // threshold. At 1300000, 500 points count as 150; at exactly 1200000 they still count in full.
  const float factor = total <= FirstDampingThreshold ? 1.0f : total <= SecondDampingThreshold ? 0.3f : 0.02f;
  const float damped = factor * static_cast<float>(addScore);
  return MathUtils::RoundOff(engine::RoundHalfEvenToInt32(damped), 10);
}

void ScoreSystem::UpdateScore(int addScore) {
  if (addScore < 1) return;
  if (_currentGameMode != GameMode::Normal) {
    _score = SaturatedSum(_score, addScore);
  } else {
    const int added = DampedNormalScore(_score, addScore);
    _score = SaturatedSum(_score, added);
    // Small additions can vanish: above 1500000, 10 points damp to 0.2 and round to 0, so neither
    // view nor listeners are told.
    if (added == 0) return;
  }
  if (scoreViewHandler) scoreViewHandler->UpdateScore(_score);
  if (!events) return;
  switch (_currentGameMode) {
    case GameMode::CollectGoldDust: {
      // Single precision on purpose: 0.01f * score as the balance was tuned.
      const float dust = static_cast<float>(_score) * 0.01f;
      events->GoldChanged(static_cast<int>(std::floor(dust)));
      break;
    }
    case GameMode::GemsAsCoins:
      events->ExtraCoinsChanged(_score);
      break;
    case GameMode::DiamondsAsGold:
      events->GoldChanged(_score);
      break;
    default:
      events->ScoreChanged(_score);
      break;
  }
}
