#include "engine/platform/one_shot_event.h"

namespace engine {

void OneShotEvent::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  changed_.notify_all();
}

bool OneShotEvent::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

void OneShotEvent::Wait() const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return set_; });
}

namespace {
// Beyond this the deadline (now + timeout) would overflow the steady clock's count.
constexpr std::chrono::milliseconds kLongestTimedWait = std::chrono::hours(24 * 365 * 100);
}  // namespace

bool OneShotEvent::WaitFor(std::chrono::milliseconds timeout) const {
  if (timeout > kLongestTimedWait) {
    Wait();
    return true;
  }
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return set_; });
}

bool OneShotEvent::WaitForSeconds(double seconds) const {
  if (!(seconds > 0.0)) return WaitFor(std::chrono::milliseconds(0));
  // Compared before converting: a double past the integer range does not convert.
  if (seconds * 1000.0 > static_cast<double>(kLongestTimedWait.count())) return WaitFor(kLongestTimedWait * 2);
  return WaitFor(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
}

}  // namespace engine
