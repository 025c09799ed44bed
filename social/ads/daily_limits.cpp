/*
 * Counts watched videos for each reward type and tells when a type has reached its limit. Watching
 * moves the type's reset time to the next midnight, but the count goes back to 0 only in
 * IsLimitReached, which therefore changes state although it reads like a query.
 */
#include "social/ads/daily_limits.h"

#include <algorithm>
#include <cstdint>

#include "foundation/utilities/time.h"

int DailyLimits::Views() const {
  // Summed wide and clamped: a damaged record may hold counts whose sum leaves int.
  std::int64_t views = 0;
  for (const auto& [type, count] : WatchCount) views += count;
  // Two counts of 2147483647 add up to 4294967294 and come back as 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(views, INT32_MIN, INT32_MAX));
}

bool DailyLimits::IsLimitReached(RewardType type, const engine::DateTime& localNow) {
  if (ResetTimes.contains(type) && ResetTimes[type] <= localNow) WatchCount[type] = 0;
  return WatchCount.contains(type) && WatchCount[type] == LimitCount;
}

bool DailyLimits::IsLimitReached(RewardType type) { return IsLimitReached(type, Time::Now()); }

void DailyLimits::UpdateWatchCount(RewardType type, const engine::DateTime& localNow) {
  int& count = WatchCount[type];
  // Stopping at LimitCount avoids int overflow and keeps the equality test in IsLimitReached true.
  if (count < LimitCount) ++count;
  // A video watched at 23:50 sets a reset ten minutes later.
  ResetTimes[type] = localNow.Date().AddDays(1);
}

void DailyLimits::UpdateWatchCount(RewardType type) { UpdateWatchCount(type, Time::Now()); }

void DailyLimits::Describe(JsonFields<DailyLimits>& f) {
  f.Field("WatchCount", &DailyLimits::WatchCount)
      .Field("ResetTimes", &DailyLimits::ResetTimes)
      .ReadOnly("ViewCap", [](const DailyLimits& d) { return d.ViewCap(); })
      .ReadOnly("Views", [](const DailyLimits& d) { return d.Views(); });
}
