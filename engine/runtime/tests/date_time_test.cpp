/*
 * Checks the tick-based DateTime against known calendar values: construction and field access,
 * month and second arithmetic, Unix time, range failures and local time. The expectations are
 * fixed numbers, so they hold on any machine. The zone test alone changes process state, the TZ
 * variable, and puts it back before it ends.
 */
#include "engine/runtime/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

TEST(DateTime, ticks_count_from_year_one_as_the_platform_does) {
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // A millisecond is 10,000 ticks, so 23:59:59.999 starts 9,999 ticks before the last
  // representable one.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
  EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
  DateTime d(2024, 2, 29, 13, 14, 15, 16);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 14);
  EXPECT_EQ(d.Second(), 15);
  EXPECT_EQ(d.Millisecond(), 16);
  EXPECT_EQ(d.DayOfYear(), 60);
  EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
  // February 2025 has no 29th, so the day is clamped to the month's last day instead of spilling
  // into March.
  EXPECT_EQ(d.AddMonths(12).Day(), 28);
  EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2023, 3, 15).AddMonths(-3), DateTime(2022, 12, 15));
}

TEST(DateTime, unix_seconds_are_64_bit_and_truncate_towards_zero) {
  DateTime after2038 = DateTime::FromUnixSeconds(4'102'444'800);  // 2100-01-01
  EXPECT_EQ(after2038.Year(), 2100);
  EXPECT_EQ(after2038.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(after2038.UnixSeconds(), 4'102'444'800);
  EXPECT_EQ(DateTime(1970, 1, 1).AddTicks(TimeSpan::TicksPerSecond - 1).UnixSeconds(), 0);
  // One tick short of a second before the epoch still gives 0; flooring would give -1.
  EXPECT_EQ(DateTime(1970, 1, 1).AddTicks(-TimeSpan::TicksPerSecond + 1).UnixSeconds(), 0);
  EXPECT_DOUBLE_EQ(DateTime(1970, 1, 1).AddTicks(15'000'000).UnixSecondsExact(), 1.5);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1500).Millisecond(), 500);
}

TEST(DateTime, out_of_range_values_fail) {
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 13, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), ArgumentOutOfRangeException);
  // 2^40 seconds is about 34,800 years, well past year 9999.
  EXPECT_THROW(DateTime::FromUnixSeconds(std::int64_t{1} << 40), ArgumentOutOfRangeException);
  // Counts whose products or negations overflow still fail cleanly.
  EXPECT_THROW(DateTime(2020, 1, 1).AddYears(0x7FFFFFFF), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2020, 1, 1).AddYears(-0x7FFFFFFF), ArgumentOutOfRangeException);
  // Negating the smallest int64 overflows, so this subtraction can't be done by adding the negated
  // span.
  EXPECT_THROW(DateTime::MaxValue() - TimeSpan(std::numeric_limits<std::int64_t>::min()), ArgumentOutOfRangeException);
  EXPECT_EQ(DateTime(2020, 2, 29).AddYears(1), DateTime(2021, 2, 28));
}

TEST(DateTime, add_seconds_rounds_to_the_millisecond) {
  DateTime base(2020, 1, 1);
  EXPECT_EQ((base.AddSeconds(1.0004) - base).Ticks(), 10'000'000);
  // 1000.5 ms becomes 1001 and -0.5 ms becomes -1: halves move away from zero, where half-to-even
  // would give 1000 and 0.
  EXPECT_EQ((base.AddSeconds(1.0005) - base).Ticks(), 10'010'000);
  EXPECT_EQ((base.AddSeconds(-0.0005) - base).Ticks(), -10'000);
}

TEST(DateTime, zone_conversion_follows_the_system_rules) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  // POSIX zone signs are inverted, so CET-1 is one hour ahead of UTC; summer time runs from the
  // last Sunday of March to the last Sunday of October. tzset makes the C library read the new
  // value.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  DateTime winter(2023, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
  DateTime summer(2023, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
  EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
  EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
  EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
  EXPECT_EQ(winter.ToLocalTime().ToUniversalTime(), winter);
  EXPECT_EQ(summer.ToLocalTime().ToString("zzz"), "+02:00");
  EXPECT_EQ(summer.ToString("zzz"), "+00:00");
  // EXPECT failures don't leave the function, so this restore is still reached; an ASSERT above
  // could leak the zone into later tests.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace engine
