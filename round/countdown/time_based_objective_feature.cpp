/*
 * Adds up the differences of Engine::time between frames and wraps the sum, the limit and the
 * bonus in a new IngameTimeInfo. Level start clears the state, each counted frame extends the
 * passed time, and a pause change makes the next counted frame only set the reference.
 */
#include "round/countdown/time_based_objective_feature.h"

#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/board_types.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<TimeBasedObjectiveFeature>(), true);
}

void TimeBasedObjectiveFeature::OnLevelInitialized() {
  _timeLimit = _config ? _config->RoundTime : IngameTimeInfo::NoTimeLimit;
  _passedTime = 0.f;
  _timeBonus = 0.f;
  _isTimerAvailable = _timeLimit > 0;
  _lastTimeRounded = 0;
  _lastEngineTime = Engine::time;
  _rebaseReference = false;
  _time = IngameTimeInfo(0.f, _timeLimit, 0.f);
}

void TimeBasedObjectiveFeature::OnPostGameUpdate() {
  if (!_isTimerAvailable || !_currentRound || !_currentRound->playing) return;
  if (_flow && _flow->Paused()) return;
  const float now = Engine::time;
  if (_rebaseReference) {
    _rebaseReference = false;
  } else {
    _passedTime += now - _lastEngineTime;
  }
  _lastEngineTime = now;
  _time = IngameTimeInfo(_passedTime, _timeLimit, _timeBonus);
  const int passedSeconds = _time.TimePassedInSeconds();
  // Compares for inequality with the last announced second, so a long frame that skips several
  // seconds raises one event, not one for each.
  if (passedSeconds != _lastTimeRounded) {
    _lastTimeRounded = passedSeconds;
    if (_eventSystem) _eventSystem->UpdateGameTime(_time);
  }
}

void TimeBasedObjectiveFeature::OnGamePauseStateChanged(bool /*paused*/) {
  // The board clock stands still while paused and jumps on the first frame after, so the
  // reference is taken again then and paused time never counts.
  _lastEngineTime = Engine::time;
  _rebaseReference = true;
}

void TimeBasedObjectiveFeature::IncreaseTimeBonus(float seconds) {
  _timeBonus += std::fabs(seconds);
  _time = IngameTimeInfo(_passedTime, _timeLimit, _timeBonus);
  if (_eventSystem) _eventSystem->UpdateGameTime(_time);
}

// Leaves _passedTime alone, so the next counted frame replaces this snapshot with one built from
// the real sum.
void TimeBasedObjectiveFeature::UpdateTimeInfo(float passedTime) {
  _time = IngameTimeInfo(passedTime, _timeLimit, _timeBonus);
}
