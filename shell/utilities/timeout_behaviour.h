#pragma once
// A time-out that counts only the time in which the app is active (in focus and not
// paused): time in the background never brings the callback closer.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

class TimeoutBehaviour : public engine::Component {
 public:
  // Replaces a running time-out without calling its callback.
  void StartTimeoutRoutine(float timeout, std::function<void(float elapsed)> timeoutAction);
  void StopTimeoutRoutine();
  // Restarts the count from now while the app is active.
  void UpdateLastTickTime();
  bool IsAppActive() const { return _isAppInFocus && !_isAppPaused; }

  float accumulator() const { return _accumulator; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  engine::Coroutine TimeoutRoutine();
  void SetActiveFlags(bool paused, bool focused);

  std::function<void(float)> _timeoutAction;
  float _timeout = 0.f;
  float _accumulator = 0.f;
  double _realtimeOfLastTick = 0.0;
  bool _isAppPaused = false;
  bool _isAppInFocus = true;
  std::shared_ptr<engine::RoutineHandle> _routine;
};
