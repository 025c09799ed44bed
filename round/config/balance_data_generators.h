#pragma once
// The balance generators. Values depend on the screen: portrait, landscape or the browser
// build; the derived generators start from the default values of the same screen.
#include "round/config/balance_data.h"

enum class BalanceScreen : int { Portrait = 0, Landscape = 1, Browser = 2 };

// The screen of this device (browser build first, then the saved screen format).
BalanceScreen CurrentBalanceScreen();

class DefaultBalanceDataGenerator : public IBalanceDataGenerator {
 public:
  DefaultBalanceDataGenerator() : screen_(CurrentBalanceScreen()) {}
  explicit DefaultBalanceDataGenerator(BalanceScreen screen) : screen_(screen) {}
  BalanceData Process() const override;

 protected:
  // Picks the value of this generator's screen.
  float ByScreen(float portrait, float landscape, float browser) const;
  BalanceScreen screen_;
};

class HoleBoostBalanceDataGenerator : public DefaultBalanceDataGenerator {
 public:
  using DefaultBalanceDataGenerator::DefaultBalanceDataGenerator;
  BalanceData Process() const override;
};

class SortBoostBalanceDataGenerator : public DefaultBalanceDataGenerator {
 public:
  using DefaultBalanceDataGenerator::DefaultBalanceDataGenerator;
  BalanceData Process() const override;
};

class LuckyGameBalanceDataGenerator : public DefaultBalanceDataGenerator {
 public:
  // The values do not depend on the super cube; the flag is kept for who asks.
  explicit LuckyGameBalanceDataGenerator(bool hasSortBoost) : hasSortBoost_(hasSortBoost) {}
  LuckyGameBalanceDataGenerator(bool hasSortBoost, BalanceScreen screen)
      : DefaultBalanceDataGenerator(screen), hasSortBoost_(hasSortBoost) {}
  BalanceData Process() const override;
  bool HasSortBoost() const { return hasSortBoost_; }

 private:
  bool hasSortBoost_;
};

class MissionDiamondsToGoldDataGenerator : public IBalanceDataGenerator {
 public:
  BalanceData Process() const override;
};

// The developer set-up's score-balancing record; every other field of the result is 0.
struct ScoreBalancingSetup {
  float ScoreForRemovedGem = 0;
  float ScoreBigGroupMultiplier = 0;
  float ScoreMediumGroupMultiplier = 0;
  float ScoreSmallGroupMultiplier = 0;
  float ScoreBoostBombMultiplier = 0;
  float ScoreMagicFireMultiplier = 0;
};

class CustomBalanceDataGenerator : public IBalanceDataGenerator {
 public:
  explicit CustomBalanceDataGenerator(const ScoreBalancingSetup& setup) : setup_(setup) {}
  BalanceData Process() const override;

 private:
  ScoreBalancingSetup setup_;
};
