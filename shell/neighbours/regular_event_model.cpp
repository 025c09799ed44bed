#include "shell/neighbours/i_regular_events_model.h"

engine::TimeSpan RegularEventModel::TimeLeft() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, engine::TimeSpan::TicksPerSecond>>;
  return engine::TimeSpan(std::chrono::duration_cast<Ticks>(endTimeUtc - engine::Clock::UtcNow()).count());
}
