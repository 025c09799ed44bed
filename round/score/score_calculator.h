#pragma once
// Score calculators turn a number of removed gems into points (or coins, or gold dust).
// All products are single-precision floats, as the balance is tuned in them.
#include "round/config/balance_data.h"

enum class CalculationMode : int { Default = 0, FireMode = 1 };

class IScoreCalculator {
 public:
  virtual ~IScoreCalculator() = default;
  virtual void ApplyBalanceData(const BalanceData& data) = 0;
  virtual int Process(int groupSize, CalculationMode mode) = 0;
};

class BaseCalculator : public IScoreCalculator {
 public:
  void ApplyBalanceData(const BalanceData& data) final { Data = data; }

 protected:
  virtual float GetModeMultiplier(CalculationMode /*mode*/) { return 1.0f; }
  BalanceData Data;
};

// Points per gem times the multiplier of the group's size (or fire mode), truncated.
class BaseGemGroupCalculator : public BaseCalculator {
 public:
  static constexpr int MinSizeBigGemGroup = 8;
  static constexpr int MinSizeMidGemGroup = 4;

  int Process(int groupSize, CalculationMode mode) final;

 protected:
  virtual float GetMultiplier(CalculationMode mode, int groupSize);
};

// Diamonds: points per gem times the special multiplier, rounded half to even.
class DiamondCalculator : public BaseCalculator {
 public:
  int Process(int groupSize, CalculationMode mode) override;
};

// Coins of the coin mode: coins per gem times the group size, rounded up.
class FrenzyCoinGemGroupCalculator : public BaseCalculator {
 public:
  int Process(int groupSize, CalculationMode mode) override;
};

// Gold dust of the gold-dust mode (100 parts make one gold dust): dust per gem times the
// group size, rounded half to even.
class GoldDustGemGroupCalculator : public BaseCalculator {
 public:
  int Process(int groupSize, CalculationMode mode) override;
  // The whole gold dust of a total and the fraction towards the next one.
  static void ConvertScoreToGoldDustScore(int score, float& decimalGoldDustScore, int& intGoldDustScore);
};

// The mystic bomb's removals: the bomb multiplier whatever the mode and size.
class MysticBombBoostScoreCalculator : public BaseGemGroupCalculator {
 protected:
  float GetMultiplier(CalculationMode mode, int groupSize) override;
};

// The gold diamond's removals: one per gem.
class GoldDiamondGroupCalculator : public BaseCalculator {
 public:
  int Process(int groupSize, CalculationMode mode) override;
};
