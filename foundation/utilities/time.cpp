/*
 * Reads the engine clock under one shared mutex and turns its time points into engine::DateTime
 * values counted in 100-nanosecond ticks.
 */
#include "foundation/utilities/time.h"

#include <chrono>

#include "engine/core/clock.h"

namespace {
engine::DateTime FromSystemTime(engine::SystemTime moment, engine::DateTimeKind kind) {
  // Finer parts are dropped by the cast; one second after the epoch gives UnixEpochTicks +
  // 10,000,000.
  auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                   moment.time_since_epoch())
                   .count();
  return engine::DateTime(engine::DateTime::UnixEpochTicks + ticks, kind);
}
}  // namespace

const engine::DateTime Time::JANUARY_FIRST_1970(1970, 1, 1);

std::mutex& Time::Lock() {
  static std::mutex lock;
  return lock;
}

engine::DateTime Time::Now() {
  std::lock_guard guard(Lock());
  return FromSystemTime(engine::Clock::LocalNow(), engine::DateTimeKind::Local);
}

engine::DateTime Time::UtcNow() {
  // The mutex is not recursive, so a thread that already holds Lock() must not call this or Now().
  std::lock_guard guard(Lock());
  return FromSystemTime(engine::Clock::UtcNow(), engine::DateTimeKind::Utc);
}

std::int64_t Time::EpochTime() { return UtcNow().UnixSeconds(); }

std::int64_t Time::EpochTime(const engine::DateTime& dateTime) { return dateTime.UnixSeconds(); }
