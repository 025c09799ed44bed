#include "social/ads/daily_limits.h"

#include "foundation/utilities/time.h"

int DailyLimits::Views() const {
  int views = 0;
  for (const auto& [type, count] : WatchCount) views += count;
  return views;
}

bool DailyLimits::IsLimitReached(RewardType type, const engine::DateTime& localNow) {
  if (ResetTimes.contains(type) && ResetTimes[type] <= localNow) WatchCount[type] = 0;
  return WatchCount.contains(type) && WatchCount[type] == LimitCount;
}

bool DailyLimits::IsLimitReached(RewardType type) { return IsLimitReached(type, Time::Now()); }

void DailyLimits::UpdateWatchCount(RewardType type, const engine::DateTime& localNow) {
  int& count = WatchCount[type];
  if (count < LimitCount) ++count;
  ResetTimes[type] = localNow.Date().AddDays(1);
}

void DailyLimits::UpdateWatchCount(RewardType type) { UpdateWatchCount(type, Time::Now()); }

void DailyLimits::Describe(JsonFields<DailyLimits>& f) {
  f.Field("WatchCount", &DailyLimits::WatchCount)
      .Field("ResetTimes", &DailyLimits::ResetTimes)
      .ReadOnly("ViewCap", [](const DailyLimits& d) { return d.ViewCap(); })
      .ReadOnly("Views", [](const DailyLimits& d) { return d.Views(); });
}
