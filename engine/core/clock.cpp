/*
 * Answers the current time from the system clock or, once a moment has been set, from that moment
 * plus the real time the world has run since. Reads also work without a world and then use the
 * system; the setters require one. LocalNow and UnixSeconds build on UtcNow, so a set clock moves
 * them too.
 */
#include "engine/core/clock.h"

#include <ctime>

#include "engine/core/runtime.h"

namespace engine {

namespace {
std::chrono::seconds SystemUtcOffset(SystemTime at) {
  std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  if (!localtime_r(&t, &local)) return std::chrono::seconds(0);
  return std::chrono::seconds(local.tm_gmtoff);
}
}  // namespace

SystemTime Clock::UtcNow() {
  auto* world = Runtime::Current();
  if (!world || !world->clock().fixed) return std::chrono::system_clock::now();
  const ClockState& c = world->clock();
  // With a base of 12:00:00 set at real time 5.0, a read at 7.5 gives 12:00:02.5.
  auto elapsed = std::chrono::duration<double>(world->RealtimeNow() - c.realtimeAtBase);
  return c.base + std::chrono::duration_cast<SystemTime::duration>(elapsed);
}

std::chrono::seconds Clock::UtcOffset() {
  auto* world = Runtime::Current();
  if (world && world->clock().offsetFixed) return world->clock().utcOffset;
  return SystemUtcOffset(UtcNow());
}

SystemTime Clock::LocalNow() { return UtcNow() + UtcOffset(); }

long long Clock::UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

void Clock::SetUtcNow(SystemTime now) {
  Runtime& world = Runtime::Require();
  world.clock().fixed = true;
  world.clock().base = now;
  world.clock().realtimeAtBase = world.RealtimeNow();
}

void Clock::SetUtcOffset(std::chrono::seconds offset) {
  Runtime& world = Runtime::Require();
  world.clock().offsetFixed = true;
  world.clock().utcOffset = offset;
}

void Clock::UseSystemClock() {
  Runtime& world = Runtime::Require();
  world.clock() = ClockState{};
}

}  // namespace engine
