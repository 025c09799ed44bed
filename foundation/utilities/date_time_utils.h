#pragma once
#include <cstdint>

#include "engine/runtime/date_time.h"

class DateTimeUtils {
 public:
  static const engine::DateTime DateTime1970;  // 1970-01-01 00:00:00 UTC

  // The UTC moment something ends, from the server's answer time and the seconds it
  // reported as left.
  static engine::DateTime FromRemainingSeconds(std::int64_t receivedTimestamp, std::int64_t remainingSeconds);
  // Seconds from DateTime1970 to now (UTC), rounded to the nearest second, halves to even.
  static std::int64_t GetSecondsSince1970();
};
