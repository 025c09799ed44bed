/*
 * Converts between Unix-style second counts and UTC times, both measured from DateTime1970.
 */
#include "foundation/utilities/date_time_utils.h"

#include "engine/runtime/rounding.h"
#include "foundation/utilities/time.h"

const engine::DateTime DateTimeUtils::DateTime1970(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);

engine::DateTime DateTimeUtils::FromRemainingSeconds(std::int64_t receivedTimestamp, std::int64_t remainingSeconds) {
  // A timestamp of 1000 with 60 seconds left gives 1060 seconds, 00:17:40 on the first day.
  return DateTime1970.Add(engine::TimeSpan::FromWholeSeconds(receivedTimestamp))
      .Add(engine::TimeSpan::FromWholeSeconds(remainingSeconds));
}

std::int64_t DateTimeUtils::GetSecondsSince1970() {
  // 2.5 seconds would round to 2, and 3.5 to 4.
  return engine::RoundHalfEvenToInt64((Time::UtcNow() - DateTime1970).TotalSeconds());
}
