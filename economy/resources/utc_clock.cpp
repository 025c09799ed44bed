/*
 * Converts between system time points and UTC date-times by counting ticks from the Unix epoch and
 * shifting by UnixEpochTicks.
 */
#include "economy/resources/utc_clock.h"

namespace {
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
}

namespace UtcClock {

engine::DateTime FromSystem(engine::SystemTime moment) {
  // One second is 10,000,000 ticks; a part finer than one tick is cut toward zero.
  auto ticks = std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count();
  return engine::DateTime(engine::DateTime::UnixEpochTicks + ticks, engine::DateTimeKind::Utc);
}

engine::SystemTime ToSystem(const engine::DateTime& moment) {
  // Moments before 1970 give a negative count, which the signed type holds.
  Ticks ticks(moment.Ticks() - engine::DateTime::UnixEpochTicks);
  return engine::SystemTime(std::chrono::duration_cast<engine::SystemTime::duration>(ticks));
}

std::optional<engine::SystemTime> ToSystem(const std::optional<engine::DateTime>& moment) {
  if (!moment) return std::nullopt;
  return ToSystem(*moment);
}

engine::DateTime Now() { return FromSystem(engine::Clock::UtcNow()); }

}  // namespace UtcClock
