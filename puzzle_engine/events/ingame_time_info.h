#pragma once
// A snapshot of round time: passed, limit and bonus, with the countdowns derived from
// them. A value: every reader gets its own copy. The bonus prolongs play but the shown
// countdown never exceeds the round length.
#include <algorithm>
#include <cmath>

class IngameTimeInfo {
 public:
  static constexpr int NoTimeLimit = -1;

  IngameTimeInfo() : IngameTimeInfo(0.f, NoTimeLimit, 0.f) {}
  IngameTimeInfo(float passedTime, int timeLimit, float bonusTime)
      : _passedTime(passedTime),
        _timeLimit(timeLimit),
        _bonusTime(bonusTime),
        _isEndlessTime(timeLimit == NoTimeLimit),
        _hasGainedBonusTime(bonusTime > 0.f) {
    if (_isEndlessTime) {
      _countDownCountdownTime = -1.f;
      _countDownTimeIncludingTimeBonus = -1.f;
      _isTimeLeft = true;
      return;
    }
    const float limit = static_cast<float>(timeLimit);
    _countDownCountdownTime = limit - passedTime;
    _countDownTimeIncludingTimeBonus = std::clamp(limit - passedTime + bonusTime, 0.f, std::max(0.f, limit));
    _isTimeLeft = _countDownTimeIncludingTimeBonus > 0.f;
  }

  bool IsTimeLeft() const { return _isTimeLeft; }
  bool HasGainedBonusTime() const { return _hasGainedBonusTime; }
  bool IsEndless() const { return _isEndlessTime; }
  float CountdownTimePrecise() const { return _countDownCountdownTime; }
  int CountdownTimeInSeconds() const { return static_cast<int>(std::ceil(_countDownCountdownTime)); }
  float CountdownAndBonusTimePrecise() const { return _countDownTimeIncludingTimeBonus; }
  int CountdownAndBonusTimeInSeconds() const { return static_cast<int>(std::ceil(_countDownTimeIncludingTimeBonus)); }
  // Halves to the even neighbour.
  int TimeBonusInSeconds() const { return static_cast<int>(std::nearbyint(_bonusTime)); }
  int TimeLimitInSeconds() const { return _timeLimit; }
  int TimePassedInSeconds() const { return static_cast<int>(std::ceil(_passedTime)); }

 private:
  float _passedTime;
  int _timeLimit;
  float _bonusTime;
  bool _isEndlessTime;
  bool _isTimeLeft = false;
  bool _hasGainedBonusTime;
  float _countDownCountdownTime = 0.f;
  float _countDownTimeIncludingTimeBonus = 0.f;
};
