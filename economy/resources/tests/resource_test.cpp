/*
 * Exercises amounts, signals and unlimited ends of Resource against a clock pinned to one moment.
 * The fixture records amount changes as (old, new) pairs and captures the log, so a test can check
 * both what changed and what was announced. Expected ends are built with
 * DateTimeUtils::FromRemainingSeconds from the same receive time t.
 */
#include "economy/resources/resource.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "economy/resources/utc_clock.h"
#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/runtime/log_capture.h"
#include "foundation/utilities/date_time_utils.h"

namespace {

using Changes = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct ResourceTest : ::testing::Test {
  engine::TestWorld world;
  engine::LogCapture log;
  // 2026-01-01T00:00:00Z
  std::int64_t t = 1767225600;
  Changes changes;

  // With the clock standing at t, the receive time and now are the same, so remaining seconds come
  // out exact.
  ResourceTest() { engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(t))); }
  // The clock is global, so it is handed back to the system; otherwise later tests would run at
  // the pinned moment.
  ~ResourceTest() override { engine::Clock::UseSystemClock(); }

  void Watch(Resource& r) {
    // The listener writes into the fixture, which outlives the resources local to a test body.
    r.AmountChanged().AddListener([this](std::int32_t a, std::int32_t b) { changes.emplace_back(a, b); });
  }
  bool Logged(const std::string& text) const {
    // Matches part of a message, so text around the wanted words doesn't matter.
    for (const auto& e : log.Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ResourceTest, subtract_refuses_to_go_below_zero_and_logs_while_add_is_unbounded_below) {
  Resource r(3);
  Watch(r);
  r.Subtract(5);
  EXPECT_EQ(r.Amount(), 3);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(Logged("Amount: 3 delta: 5"));
  EXPECT_TRUE(Logged("Not enough resources to subtract"));
  r.Subtract(3);
  EXPECT_EQ(r.Amount(), 0);
  Resource s(3);
  s.Add(-4);
  EXPECT_EQ(s.Amount(), -1);
  // The refused subtraction left no entry, and s is not watched, so the step from 3 to 0 stands
  // alone.
  EXPECT_EQ(changes, (Changes{{3, 0}}));
}

TEST_F(ResourceTest, set_always_dispatches_even_an_unchanged_value) {
  Resource r(7);
  Watch(r);
  r.Set(7);
  EXPECT_EQ(changes, (Changes{{7, 7}}));
}

TEST_F(ResourceTest, additions_saturate_at_the_32_bit_bounds) {
  Resource high(std::numeric_limits<std::int32_t>::max() - 1);
  high.Add(10);
  EXPECT_EQ(high.Amount(), std::numeric_limits<std::int32_t>::max());
  Resource low(std::numeric_limits<std::int32_t>::min() + 1);
  low.Add(-10);
  EXPECT_EQ(low.Amount(), std::numeric_limits<std::int32_t>::min());
  Resource huge(0);
  // The delta is cut before the sum and the sum again after it, which ends at the 32-bit maximum.
  huge.Add(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(huge.Amount(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ResourceTest, an_end_date_that_has_come_is_cleared_silently_when_asked) {
  Resource r;
  int endSignals = 0;
  r.UnlimitedEndDateChanged().AddListener([&](auto) { ++endSignals; });
  // An end equal to now is the boundary case: it is stored and signalled, yet counts as over when
  // asked.
  r.SetUnlimitedEndDate(UtcClock::Now());
  EXPECT_EQ(endSignals, 1);
  EXPECT_FALSE(r.IsUnlimited());
  EXPECT_FALSE(r.UnlimitedEndDate().has_value());
  // The count is still 1, so clearing the end inside IsUnlimited sent nothing.
  EXPECT_EQ(endSignals, 1);
  r.SetUnlimitedEndDate(UtcClock::Now().AddSeconds(10));
  EXPECT_TRUE(r.IsUnlimited());
}

TEST_F(ResourceTest, unlimited_time_bought_while_some_remains_is_added_to_the_rounded_remainder) {
  Resource r;
  r.SetUnlimitedEndDate(UtcClock::Now().AddSeconds(300.4));
  r.AddToUnlimitedEndDate(t, 600);
  // 300.4 seconds left round to 300, and 300 + 600 gives 900 from t.
  EXPECT_EQ(*r.UnlimitedEnd(), DateTimeUtils::FromRemainingSeconds(t, 900));

  Resource past;
  past.SetUnlimitedEndDate(UtcClock::Now().AddSeconds(-50));
  past.AddToUnlimitedEndDate(t, 600);
  // The 50 seconds overdue are not deducted: the result is 600, not 550.
  EXPECT_EQ(*past.UnlimitedEnd(), DateTimeUtils::FromRemainingSeconds(t, 600));

  Resource none;
  // Zero seconds return early, so an end isn't created at t itself.
  none.AddToUnlimitedEndDate(t, 0);
  EXPECT_FALSE(none.UnlimitedEnd().has_value());
}

TEST_F(ResourceTest, build_is_unlimited_only_from_one_second_on) {
  EXPECT_FALSE(Resource::Build(t, 4, 0).UnlimitedEnd().has_value());
  auto one = Resource::Build(t, 4, 1);
  EXPECT_EQ(one.Amount(), 4);
  EXPECT_EQ(*one.UnlimitedEnd(), DateTimeUtils::FromRemainingSeconds(t, 1));
}

TEST_F(ResourceTest, copy_from_sets_amount_then_end_each_with_its_signal) {
  // Building happens before a listener is attached; the counts below come from the copy alone.
  Resource source = Resource::Build(t, 9, 60);
  Resource target(2);
  Watch(target);
  int endSignals = 0;
  target.UnlimitedEndDateChanged().AddListener([&](auto) { ++endSignals; });
  target.CopyFrom(source);
  EXPECT_EQ(changes, (Changes{{2, 9}}));
  EXPECT_EQ(endSignals, 1);
  EXPECT_EQ(target.UnlimitedEnd(), source.UnlimitedEnd());
}

}  // namespace
