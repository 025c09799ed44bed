#pragma once
// Rewarded videos watched per reward type, with the local midnight each type's count is
// next reset at. Stored as "DailyLimitsCachedModelV2", format version 1; the read-only
// "ViewCap" and "Views" are written for readers of the record and ignored when read.
#include "engine/runtime/date_time.h"
#include "foundation/json/insertion_ordered_map.h"
#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/types/reward_type.h"

class DailyLimits : public CommonSerializer<DailyLimits> {
 public:
  static constexpr const char* StoreName = "DailyLimitsCachedModelV2";
  static constexpr int StoreVersion = 1;
  static constexpr int ViewCapValue = 16;
  // Only a count this high closes a type's button: no daily cap takes effect.
  static constexpr int LimitCount = 2147483647;

  InsertionOrderedMap<RewardType, int> WatchCount;
  InsertionOrderedMap<RewardType, engine::DateTime> ResetTimes;

  int ViewCap() const { return ViewCapValue; }
  int Views() const;

  // A count whose reset time has passed is set to 0 first (in memory; the next save stores it).
  bool IsLimitReached(RewardType type, const engine::DateTime& localNow);
  bool IsLimitReached(RewardType type);
  // One more video of that type; its reset time becomes the next local midnight. A count
  // past its reset time grows on until IsLimitReached is asked for that type.
  void UpdateWatchCount(RewardType type, const engine::DateTime& localNow);
  void UpdateWatchCount(RewardType type);

  static void Describe(JsonFields<DailyLimits>& f);

 protected:
  std::int32_t FormatVersion() const override { return StoreVersion; }
};
