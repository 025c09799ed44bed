#pragma once
// What every kind of removal is worth in a round, and how many one-colour refills it gets.
#include <cstdint>

struct BalanceData {
  float ScoreForRemovedGem = 0;
  float ScoreBigGroupMultiplier = 0;
  float ScoreMediumGroupMultiplier = 0;
  float ScoreSmallGroupMultiplier = 0;
  float BoostBombMultiplier = 0;
  float MagicFireMultiplier = 0;
  float SpecialGemMultiplier = 0;
  float GoldDustMultiplier = 0;
  float FrenzyCoinMultiplier = 0;
  std::int32_t MinNumberOfBigGroupsFallingIn = 0;
  std::int32_t MaxNumberOfBigGroupsFallingIn = 0;

  bool operator==(const BalanceData&) const = default;
};

// The developer round set-up's choice of score set-up.
enum class ScoreBalanceDataTypes : int { Default = 0, MissionDiamondsToGold = 1, DevCustom = 2 };

class IBalanceDataGenerator {
 public:
  virtual ~IBalanceDataGenerator() = default;
  // A fresh record on every call; generators keep no state.
  virtual BalanceData Process() const = 0;
};
