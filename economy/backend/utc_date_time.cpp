/*
 * Turns the engine clock's UTC reading into a date-time or whole Unix seconds, with engine ticks
 * since the Unix epoch as the common unit.
 */
#include "economy/backend/utc_date_time.h"

#include <chrono>
#include <cmath>

#include "engine/core/clock.h"

namespace {
std::int64_t TicksSinceEpochNow() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, engine::TimeSpan::TicksPerSecond>>;
  return std::chrono::duration_cast<Ticks>(engine::Clock::UtcNow().time_since_epoch()).count();
}
}  // namespace

engine::DateTime UtcDateTimeNow() {
  return engine::DateTime(engine::DateTime::UnixEpochTicks + TicksSinceEpochNow(), engine::DateTimeKind::Utc);
}

std::int64_t UnixSecondsOf(const engine::DateTime& time) {
  return (time.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

std::int64_t RoundedUnixSecondsNow() {
  // Dividing as double keeps the fraction for nearbyint, which in the default mode gives 2 for 2.5
  // s.
  return static_cast<std::int64_t>(
      std::nearbyint(static_cast<double>(TicksSinceEpochNow()) / engine::TimeSpan::TicksPerSecond));
}
