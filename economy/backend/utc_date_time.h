#pragma once
// The engine clock's UTC now as a date-time, and Unix seconds of a date-time (64 bits).
#include <cstdint>

#include "engine/runtime/date_time.h"

engine::DateTime UtcDateTimeNow();
// Seconds since 1970-01-01, truncated toward zero.
std::int64_t UnixSecondsOf(const engine::DateTime& time);
// The engine clock's Unix seconds, rounded half to even.
std::int64_t RoundedUnixSecondsNow();
