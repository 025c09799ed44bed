#pragma once
// Wall-clock "now", UTC and local, through one clock that tests can set. A set clock goes
// on from the set moment with the world's real time (so a manual stepper advances it).
#include <chrono>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

struct ClockState {
  bool fixed = false;
  SystemTime base{};
  double realtimeAtBase = 0;
  bool offsetFixed = false;
  std::chrono::seconds utcOffset{0};
};

class Clock {
 public:
  static SystemTime UtcNow();
  // The local wall time expressed on the same time line (UTC now plus the local offset).
  static SystemTime LocalNow();
  static std::chrono::seconds UtcOffset();
  // Seconds since 1970-01-01 00:00 UTC, in 64 bits.
  static long long UnixSeconds();

  static void SetUtcNow(SystemTime now);
  static void SetUtcOffset(std::chrono::seconds offset);
  static void UseSystemClock();
};

}  // namespace engine
