#pragma once
// The fire level (fire modes already ended this round) and the three values it sets.
// Levels above the last table row keep the last row's values.
class FireLevelHelper {
 public:
  FireLevelHelper() { SetFireLevel(0); }

  int FireLevel() const { return _fireLevel; }
  void SetFireLevel(int level);
  void RaiseFireLevel() { SetFireLevel(_fireLevel + 1); }

  float ClickInterval() const { return _clickInterval; }
  float FireClickInterval() const { return _fireClickInterval; }
  float MinDuration() const { return _minDuration; }

 private:
  int _fireLevel = 0;
  float _clickInterval = 0;
  float _fireClickInterval = 0;
  float _minDuration = 0;
};
