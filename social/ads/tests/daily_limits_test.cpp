/*
 * Checks how watches are counted and reset at local midnight, and how the record is stored and
 * read back. All times are fixed local values passed in by the tests, so the results do not depend
 * on the current clock. The storage test edits the saved text by hand to show that totals are
 * worked out from the counts on reading.
 */
#include "social/ads/daily_limits.h"

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"

namespace {

using engine::DateTime;

TEST(DailyLimits, CountsResetAfterTheLocalMidnightFollowingAWatchOnlyWhenAsked) {
  DailyLimits limits;
  const DateTime lateEvening(2026, 3, 9, 23, 59, 0, 0, engine::DateTimeKind::Local);
  limits.UpdateWatchCount(RewardType::Coins, lateEvening);
  limits.UpdateWatchCount(RewardType::Coins, lateEvening);
  limits.UpdateWatchCount(RewardType::Lives, lateEvening);
  EXPECT_EQ(limits.ResetTimes[RewardType::Coins], DateTime(2026, 3, 10, 0, 0, 0, 0, engine::DateTimeKind::Local));
  EXPECT_EQ(limits.Views(), 3);

  const DateTime afterMidnight(2026, 3, 10, 0, 0, 1, 0, engine::DateTimeKind::Local);
  // A third Coins watch, one second before midnight, so its reset time is again 10 March 00:00:00.
  limits.UpdateWatchCount(RewardType::Coins, afterMidnight.AddSeconds(-2));  // 23:59:59: still yesterday
  // The question itself does the reset: at 00:00:01 the Coins reset time has passed, so the count
  // goes to 0 before it is compared. Views then drops to the single Lives watch.
  EXPECT_FALSE(limits.IsLimitReached(RewardType::Coins, afterMidnight));
  EXPECT_EQ(limits.WatchCount[RewardType::Coins], 0);
  EXPECT_EQ(limits.Views(), 1);  // Lives not asked yet: still counted

  for (int i = 0; i < 20; ++i) limits.UpdateWatchCount(RewardType::Gold, afterMidnight);
  EXPECT_FALSE(limits.IsLimitReached(RewardType::Gold, afterMidnight));  // 20 is no cap
  // Written straight into the map, so the cap is met exactly whatever LimitCount is.
  limits.WatchCount[RewardType::Gold] = DailyLimits::LimitCount;
  EXPECT_TRUE(limits.IsLimitReached(RewardType::Gold, afterMidnight));
}

TEST(DailyLimits, StoredWithNamedKeysInInsertionOrderAndReadBackIgnoringTheReadOnlyTotals) {
  engine::TempDataRoot root;
  DailyLimits limits;
  const DateTime noon(2026, 3, 9, 12, 0, 0, 0, engine::DateTimeKind::Local);
  // Lives is watched first so that it must come first in the stored text, ahead of Coins.
  limits.UpdateWatchCount(RewardType::Lives, noon);
  limits.UpdateWatchCount(RewardType::Coins, noon);
  limits.UpdateWatchCount(RewardType::Coins, noon);
  ASSERT_TRUE(limits.Save(DailyLimits::StoreName, nullptr));
  const auto envelope = StoredModels::ReadEnvelope(DailyLimits::StoreName);
  ASSERT_TRUE(envelope && envelope->Data());
  EXPECT_EQ(envelope->FormatVersion(), 1);
  const std::string stored = *envelope->Data();
  SCOPED_TRACE(stored);
  EXPECT_NE(stored.find(R"("WatchCount":{"Lives":1,"Coins":2})"), std::string::npos);
  EXPECT_NE(stored.find(R"("ViewCap":16)"), std::string::npos);
  EXPECT_NE(stored.find(R"("Views":3)"), std::string::npos);
  EXPECT_NE(stored.find(R"("ResetTimes":{"Lives":"2026-03-10T00:00:00)"), std::string::npos);

  // A record whose totals were changed by hand: they are written, never read.
  auto& prefs = engine::PlayerPrefs::Instance();
  std::string text = prefs.GetString(StoredModels::Key(DailyLimits::StoreName));
  // The record is kept as a string inside the envelope's JSON, so its quotes appear escaped in the
  // raw preference text and the backslashes are part of the search.
  const std::string written = R"(\"Views\":3)";
  const auto views = text.find(written);
  ASSERT_NE(views, std::string::npos);
  text.replace(views, written.size(), R"(\"Views\":99)");
  prefs.SetString(StoredModels::Key(DailyLimits::StoreName), text);

  auto back = DailyLimits::LoadOrCreate(DailyLimits::StoreName, DailyLimits::StoreVersion, nullptr);
  EXPECT_EQ(back->WatchCount[RewardType::Coins], 2);
  // Summed again from Lives 1 and Coins 2, so the 99 written above has no effect.
  EXPECT_EQ(back->Views(), 3);
  EXPECT_EQ(back->ResetTimes[RewardType::Lives], DateTime(2026, 3, 10, 0, 0, 0, 0, engine::DateTimeKind::Local));
  EXPECT_EQ(back->ResetTimes[RewardType::Lives].Kind(), engine::DateTimeKind::Local);
}

}  // namespace
