#pragma once
// Calendar date and time as the platform keeps it: 100-nanosecond ticks since
// 0001-01-01 00:00 (proleptic Gregorian), plus a kind (unspecified, UTC or local).
// A pure value: reading the current time is the engine clock's business.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  static TimeSpan FromSeconds(double seconds);  // rounded to the millisecond, as the platform does
  static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan(t); }
  static constexpr TimeSpan FromWholeSeconds(std::int64_t s) { return TimeSpan(s * TicksPerSecond); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  // Components; negative spans give negative components.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // The platform's constant form: [-][d.]hh:mm:ss[.fffffff]
  std::string ToString() const;

 private:
  std::int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  constexpr DateTime() = default;
  // Fails with ArgumentOutOfRangeException outside 0 .. MaxTicks.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Fails with ArgumentOutOfRangeException for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
  // UTC moment a whole number of seconds (64-bit) after 1970-01-01.
  static DateTime FromUnixSeconds(std::int64_t seconds);
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  engine::DayOfWeek DayOfWeek() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  // Ticks within the second (0 .. 9999999), for fraction patterns.
  int SubSecondTicks() const { return static_cast<int>(ticks_ % TimeSpan::TicksPerSecond); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Whole seconds from 1970-01-01 00:00 on this value's own clock face (no zone
  // conversion), truncated towards zero; 64-bit so that 2038 is no limit.
  std::int64_t UnixSeconds() const;
  // Seconds from 1970-01-01 on this value's own clock face, with the fraction.
  double UnixSecondsExact() const;

  // Out of range fails with ArgumentOutOfRangeException.
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  // Zone conversion through the system's time-zone rules. A UTC value stays as it is
  // in ToUniversalTime, a local one in ToLocalTime; unspecified counts as the other kind.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // Offset of local time from UTC at this moment (taken as UTC for Utc values, as local
  // otherwise).
  TimeSpan LocalUtcOffset() const;

  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const;
  // Compared by ticks alone, whatever the kind, as the platform does.
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // The invariant general form "MM/dd/yyyy HH:mm:ss"; see date_format.h for patterns.
  std::string ToString() const;
  std::string ToString(std::string_view format) const;

 private:
  void Civil(int& year, int& month, int& day) const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
