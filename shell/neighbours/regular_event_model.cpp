/*
 * Computes how long an event still runs and lists the fields that its JSON form holds.
 */
#include "shell/neighbours/i_regular_events_model.h"

#include <chrono>

engine::TimeSpan RegularEventModel::TimeLeft() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, engine::TimeSpan::TicksPerSecond>>;
  // The clock's span since its epoch is rescaled to TimeSpan ticks, then shifted by UnixEpochTicks
  // to DateTime's own origin.
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(engine::Clock::UtcNow().time_since_epoch()).count();
  const engine::DateTime now(engine::DateTime::UnixEpochTicks + sinceEpoch, engine::DateTimeKind::Utc);
  // Not clamped at zero: an event that ended five minutes ago gives minus five minutes.
  return EndsAtUtc - now;
}

void RegularEventModel::TutorialRewards::Describe(JsonFields<TutorialRewards>& f) {
  f.Field("Rewards", &TutorialRewards::Rewards).Field("Claimed", &TutorialRewards::Claimed);
}

void RegularEventModel::Describe(JsonFields<RegularEventModel>& f) {
  f.Field("EventType", &RegularEventModel::EventType)
      .Field("Id", &RegularEventModel::Id)
      .Field("StartAtUtc", &RegularEventModel::StartAtUtc)
      .Field("EndsAtUtc", &RegularEventModel::EndsAtUtc)
      .Field("MinLevel", &RegularEventModel::MinLevel)
      .Field("Reward", &RegularEventModel::Reward);
}
