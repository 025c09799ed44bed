/*
 * Produces the score multipliers and refill limits of a round. The default generator fills a whole
 * record, choosing between portrait, landscape and browser values by the screen fixed at its
 * construction. The boost and lucky-game generators call it first and then replace some fields.
 * The mission and custom generators start from an all-zero record instead.
 */
#include "round/config/balance_data_generators.h"

#include "shell/utilities/screen_format_detection_helper.h"

BalanceScreen CurrentBalanceScreen() {
  // Asked first, so a browser build in landscape format still gets the browser values.
  if (ScreenFormatDetectionHelper::IsWebGL()) return BalanceScreen::Browser;
  return ScreenFormatDetectionHelper::IsLandscape() ? BalanceScreen::Landscape : BalanceScreen::Portrait;
}

float DefaultBalanceDataGenerator::ByScreen(float portrait, float landscape, float browser) const {
  switch (screen_) {
    case BalanceScreen::Landscape:
      return landscape;
    case BalanceScreen::Browser:
      return browser;
    // Portrait also serves as the fallback for any value outside the enum.
    default:
      return portrait;
  }
}

BalanceData DefaultBalanceDataGenerator::Process() const {
  BalanceData data;
  data.ScoreForRemovedGem = 120.0f;
  data.ScoreBigGroupMultiplier = 4.0f;
  data.ScoreMediumGroupMultiplier = ByScreen(2.0f, 2.75f, 3.25f);
  data.ScoreSmallGroupMultiplier = 1.0f;
  data.BoostBombMultiplier = ByScreen(10.0f, 9.0f, 9.0f);
  data.MagicFireMultiplier = ByScreen(3.5f, 3.5f, 4.25f);
  data.SpecialGemMultiplier = ByScreen(9.0f, 7.0f, 7.0f);
  data.GoldDustMultiplier = ByScreen(0.65f, 0.55f, 0.85f);
  data.FrenzyCoinMultiplier = ByScreen(2.0f, 2.3f, 2.3f);
  data.MinNumberOfBigGroupsFallingIn = 0;
  data.MaxNumberOfBigGroupsFallingIn = 5;
  return data;
}

BalanceData HoleBoostBalanceDataGenerator::Process() const {
  // The base call uses the same screen_, so kept and replaced values belong to one screen. In
  // landscape the medium multiplier goes from 2.75 to 3.25, while the boost bomb stays at 9.
  BalanceData data = DefaultBalanceDataGenerator::Process();
  data.ScoreBigGroupMultiplier = ByScreen(5.25f, 5.0f, 5.25f);
  data.ScoreMediumGroupMultiplier = ByScreen(3.5f, 3.25f, 3.0f);
  data.MagicFireMultiplier = ByScreen(4.25f, 3.5f, 4.25f);
  return data;
}

BalanceData SortBoostBalanceDataGenerator::Process() const {
  BalanceData data = DefaultBalanceDataGenerator::Process();
  data.ScoreBigGroupMultiplier = ByScreen(4.5f, 4.0f, 4.0f);
  data.ScoreMediumGroupMultiplier = ByScreen(2.5f, 2.0f, 2.5f);
  data.MagicFireMultiplier = ByScreen(4.25f, 2.75f, 3.5f);
  return data;
}

BalanceData LuckyGameBalanceDataGenerator::Process() const {
  BalanceData data = DefaultBalanceDataGenerator::Process();
  data.ScoreBigGroupMultiplier = ByScreen(4.5f, 4.0f, 4.0f);
  data.ScoreMediumGroupMultiplier = ByScreen(3.0f, 2.75f, 3.25f);
  data.MagicFireMultiplier = ByScreen(3.5f, 3.5f, 4.0f);
  // Raises the range from the default 0 to 5 up to 6 to 10, so the minimum lies above the usual
  // maximum.
  data.MinNumberOfBigGroupsFallingIn = 6;
  data.MaxNumberOfBigGroupsFallingIn = 10;
  return data;
}

// Does not build on the defaults: the score per removed gem, the special gem, gold dust and frenzy
// coin multipliers and both refill limits remain 0.
BalanceData MissionDiamondsToGoldDataGenerator::Process() const {
  BalanceData data;
  data.ScoreBigGroupMultiplier = 1.0f;
  data.ScoreMediumGroupMultiplier = 1.0f;
  data.ScoreSmallGroupMultiplier = 1.0f;
  data.BoostBombMultiplier = 1.0f;
  data.MagicFireMultiplier = 1.0f;
  return data;
}

BalanceData CustomBalanceDataGenerator::Process() const {
  BalanceData data;
  data.ScoreForRemovedGem = setup_.ScoreForRemovedGem;
  data.ScoreBigGroupMultiplier = setup_.ScoreBigGroupMultiplier;
  data.ScoreMediumGroupMultiplier = setup_.ScoreMediumGroupMultiplier;
  data.ScoreSmallGroupMultiplier = setup_.ScoreSmallGroupMultiplier;
  // The set-up names its bomb and fire fields with a Score prefix, so these two are matched by
  // hand.
  data.BoostBombMultiplier = setup_.ScoreBoostBombMultiplier;
  data.MagicFireMultiplier = setup_.ScoreMagicFireMultiplier;
  return data;
}
