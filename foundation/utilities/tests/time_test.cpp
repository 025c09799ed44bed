/*
 * Tests the time helpers against a clock that is set by hand, so results do not depend on when the
 * tests run. The cases sit on the edges: just under a full second, past the 32-bit range, before
 * 1970 and on exact halves.
 */
#include "foundation/utilities/time.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "foundation/utilities/date_time_utils.h"

namespace {

using namespace std::chrono;

// The clock belongs to the world; each test sets it on a fresh one.
struct ClockTest : ::testing::Test {
  engine::TestWorld world;
  void SetAt(milliseconds sinceEpoch) { engine::Clock::SetUtcNow(engine::SystemTime(sinceEpoch)); }
};

TEST_F(ClockTest, epoch_time_truncates_to_the_lower_second_and_passes_2038) {
  // One millisecond short of 1,700,000,000 seconds, so rounding instead of truncating would show.
  SetAt(milliseconds(1'699'999'999'999));
  EXPECT_EQ(Time::EpochTime(), 1'699'999'999);
  // 2,147,483,648 is one more than a signed 32-bit integer can hold.
  SetAt(seconds(2'147'483'648LL + 5));
  EXPECT_EQ(Time::EpochTime(), 2'147'483'653LL);
}

TEST_F(ClockTest, epoch_time_of_a_date_reads_its_own_clock_face) {
  engine::DateTime local(2020, 1, 1, 0, 0, 1, 0, engine::DateTimeKind::Local);
  engine::DateTime utc(2020, 1, 1, 0, 0, 1, 0, engine::DateTimeKind::Utc);
  // Both dates show the same clock face and give the same number: the kind brings in no offset.
  EXPECT_EQ(Time::EpochTime(local), 1'577'836'801);
  EXPECT_EQ(Time::EpochTime(utc), 1'577'836'801);
  EXPECT_EQ(Time::EpochTime(Time::JANUARY_FIRST_1970), 0);
  // Half a second before the epoch. Truncation towards zero gives 0, where flooring would give -1.
  EXPECT_EQ(Time::EpochTime(engine::DateTime(1969, 12, 31, 23, 59, 59, 500)), 0);
}

TEST_F(ClockTest, now_is_local_and_utc_now_the_same_moment_in_utc) {
  SetAt(hours(10));
  // Ten hours after the epoch is 10:00 in UTC and, two hours ahead, 12:00 local.
  engine::Clock::SetUtcOffset(hours(2));
  EXPECT_EQ(Time::UtcNow().Hour(), 10);
  EXPECT_EQ(Time::UtcNow().Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(Time::Now().Hour(), 12);
  EXPECT_EQ(Time::Now().Kind(), engine::DateTimeKind::Local);
}

TEST_F(ClockTest, seconds_since_1970_round_halves_to_even) {
  // 10.5 goes down to the even 10 and 11.5 up to the even 12; 11.499 is no half and goes to 11.
  SetAt(milliseconds(10'500));
  EXPECT_EQ(DateTimeUtils::GetSecondsSince1970(), 10);
  SetAt(milliseconds(11'500));
  EXPECT_EQ(DateTimeUtils::GetSecondsSince1970(), 12);
  SetAt(milliseconds(11'499));
  EXPECT_EQ(DateTimeUtils::GetSecondsSince1970(), 11);
}

TEST(DateTimeUtils, remaining_seconds_count_from_the_answer_time) {
  // The end is the answer time plus what remains: 1,600,000,000 + 3,600 = 1,600,003,600.
  auto end = DateTimeUtils::FromRemainingSeconds(1'600'000'000, 3600);
  EXPECT_EQ(end.Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(end.UnixSeconds(), 1'600'003'600);
  EXPECT_EQ(DateTimeUtils::DateTime1970.UnixSeconds(), 0);
}

}  // namespace
