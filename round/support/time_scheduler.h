#pragma once
// A repeating timer driven by the deltas its owner hands in: it fires every interval
// seconds, at most once per Update, and stands still while paused. An overdue firing is
// caught up on the next Update.
#include <functional>

class TimeScheduler {
 public:
  using Callback = std::function<void()>;

  TimeScheduler(float interval, Callback timeIntervalCompleted, bool paused = false)
      : Pause(paused), _delayTime(interval), _interval(interval), _timeIntervalCompleted(std::move(timeIntervalCompleted)) {}

  void Update(float delta);

  float timeLeft() const { return _delayTime; }
  float interval() const { return _interval; }

  bool Pause = false;

 private:
  float _delayTime;
  float _interval;
  Callback _timeIntervalCompleted;
};
