/*
 * Runs a coroutine that adds up active real time frame by frame and calls back once the sum
 * reaches the limit. Pause and focus events only change two flags; the routine reads them on each
 * tick, and the return to the active state moves the last tick to now so that the gap is not
 * counted.
 */
#include "shell/utilities/timeout_behaviour.h"

#include "engine/core/time.h"

void TimeoutBehaviour::StartTimeoutRoutine(float timeout, std::function<void(float)> timeoutAction) {
  _timeoutAction = nullptr;
  if (_routine) StopCoroutine(_routine);
  _timeoutAction = std::move(timeoutAction);
  _timeout = timeout;
  _accumulator = 0.f;
  _realtimeOfLastTick = engine::Time::realtimeSinceStartupAsDouble();
  // Started last, since the routine reads the limit, the sum and the last tick set above.
  _routine = StartCoroutine(TimeoutRoutine());
}

void TimeoutBehaviour::StopTimeoutRoutine() {
  _timeoutAction = nullptr;
  if (_routine) StopCoroutine(_routine);
  _routine.reset();
}

void TimeoutBehaviour::UpdateLastTickTime() {
  // Drops only the time since the last tick; the sum gathered so far stays.
  if (IsAppActive()) _realtimeOfLastTick = engine::Time::realtimeSinceStartupAsDouble();
}

engine::Coroutine TimeoutBehaviour::TimeoutRoutine() {
  while (true) {
    if (_accumulator >= _timeout) {
      // The callback may start a new time-out; take it first so that one is not cut off.
      auto action = _timeoutAction;
      // Cleared before the call: a start from within the callback would otherwise stop the routine
      // that is still running it, and clearing later would lose the new handle.
      _routine.reset();
      if (action) action(_accumulator);
      co_return;
    }
    double now = engine::Time::realtimeSinceStartupAsDouble();
    if (IsAppActive()) _accumulator += static_cast<float>(now - _realtimeOfLastTick);
    // Moves on even while inactive, so background time is dropped rather than added on the next
    // active tick.
    _realtimeOfLastTick = now;
    co_yield nullptr;
  }
}

void TimeoutBehaviour::SetActiveFlags(bool paused, bool focused) {
  // Must be read before the flags change, or the switch to active could not be seen.
  bool wasActive = IsAppActive();
  _isAppPaused = paused;
  _isAppInFocus = focused;
  if (!wasActive && IsAppActive()) _realtimeOfLastTick = engine::Time::realtimeSinceStartupAsDouble();
}

void TimeoutBehaviour::OnApplicationPause(bool paused) { SetActiveFlags(paused, _isAppInFocus); }

void TimeoutBehaviour::OnApplicationFocus(bool focused) { SetActiveFlags(_isAppPaused, focused); }
