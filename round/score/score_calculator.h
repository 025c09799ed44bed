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
