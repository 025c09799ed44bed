#pragma once
// A one-shot wait on the board clock: armed by StartDelay, it fires its callback once from
// the first Update whose board time is strictly past the end.
#include <functional>

class DelayHandler {
 public:
  using TimeIsUpCallback = std::function<void()>;

  DelayHandler() = default;
  explicit DelayHandler(TimeIsUpCallback callback) : _callback(std::move(callback)) {}

  // ArgumentNullException "DelayHandler Failure: no callback defined!" for none.
  void SetListener(TimeIsUpCallback callback);
  void StartDelay(float delay);
  bool Expired() const;
  void Update();
  // Fires now unless it already fired for this arming (cuts the wait short).
  void TryExecute();
  void Execute();

  bool Executed() const { return _executed; }

 private:
  float _timeToWait = 0.f;
  bool _executed = false;
  TimeIsUpCallback _callback;
};
