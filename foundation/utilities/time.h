#pragma once
// The service layer's clock: the current time read under one process-wide lock, and
// Unix seconds. Unix seconds are 64-bit, so 2038 is no limit.
#include <cstdint>
#include <mutex>

#include "engine/runtime/date_time.h"

class Time {
 public:
  static const engine::DateTime JANUARY_FIRST_1970;

  static std::mutex& Lock();

  // Local date and time (kind Local), read while holding Lock.
  static engine::DateTime Now();
  // The same moment in UTC (kind Utc).
  static engine::DateTime UtcNow();
  // Whole seconds from 1970-01-01 00:00 UTC to UtcNow, truncated towards zero.
  static std::int64_t EpochTime();
  // Whole seconds from JANUARY_FIRST_1970 to `dateTime` on its own clock face (no zone
  // conversion), truncated towards zero.
  static std::int64_t EpochTime(const engine::DateTime& dateTime);
};
