#pragma once
// An event that is set once and then stays set: every waiter, earlier or later, wakes.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class OneShotEvent {
 public:
  void Set();
  bool IsSet() const;
  void Wait() const;
  // True when the event was set before the time ran out. A negative or NaN time only
  // looks; a time too long for the clock waits without limit.
  bool WaitFor(std::chrono::milliseconds timeout) const;
  bool WaitForSeconds(double seconds) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool set_ = false;
};

}  // namespace engine
