#pragma once
// The round's countdown on the board clock: advances only while the round plays and is
// not paused, raises the time event on each new whole second and on every bonus.
#include <cmath>

#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/events/ingame_time_info.h"
#include "round/config/level_config_model.h"

class TimeBasedObjectiveFeature : public TimeBasedObjectiveSystem {
 public:
  void OnLevelInitialized() override;
  void OnPostGameUpdate() override;
  void OnGamePauseStateChanged(bool paused) override;

  // The absolute value counts: a bonus of -3 gives 3 seconds.
  void IncreaseTimeBonus(float seconds);
  void IncreaseTimeBonus(int seconds) { IncreaseTimeBonus(static_cast<float>(seconds)); }
  void UpdateTimeInfo(float passedTime);

  bool IsTimerAvailable() const { return _isTimerAvailable; }
  // A copy: the snapshot is a value.
  IngameTimeInfo Time() const { return _time; }

 private:
  bool _isTimerAvailable = false;
  IngameTimeInfo _time;
  int _timeLimit = 0;
  float _timeBonus = 0.f;
  float _lastEngineTime = 0.f;
  float _passedTime = 0.f;
  int _lastTimeRounded = 0;
  bool _rebaseReference = false;

  Events* _eventSystem = nullptr;
  Round* _currentRound = nullptr;
  QuillowmereFlow* _flow = nullptr;
  LevelConfigModel* _config = nullptr;
  GAME_INJECT(TimeBasedObjectiveSystem, _eventSystem, _currentRound, _flow, _config)
};

GAME_TYPE_NAME(TimeBasedObjectiveFeature, "TimeBasedObjectiveFeature")
