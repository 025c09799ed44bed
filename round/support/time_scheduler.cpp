/*
 * Counts an interval down and adds it back after firing, keeping overshoot.
 */
#include "round/support/time_scheduler.h"

void TimeScheduler::Update(float delta) {
  if (Pause) return;
  _delayTime -= delta;
  if (_delayTime > 0.f) return;
  if (_timeIntervalCompleted) _timeIntervalCompleted();
  _delayTime += _interval;
}
