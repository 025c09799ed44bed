/*
 * Turns calendar fields into one tick count and back, and does date arithmetic, Unix conversion
 * and zone conversion on that count. Dates pass through a day number relative to 1970:
 * DaysFromCivil builds it, CivilFromDays takes it apart, and kDaysTo1970 shifts it to the tick
 * origin. New tick counts are held to 0 .. MaxTicks, so the getters can divide without caring
 * about negatives. Additions that leave this range throw, while zone conversions clamp to its
 * ends. Text output of dates is handed to FormatDateTime.
 */
#include "engine/runtime/date_time.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "engine/runtime/date_format.h"
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

// Multiplied by TicksPerDay this gives exactly DateTime::UnixEpochTicks, so the two constants must
// stay in step.
constexpr std::int64_t kDaysTo1970 = 719'162;  // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
  // 135080 - 719468 is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days come out before the division by 365: on the last day of an era 146096 - 100 + 4 - 1
  // = 145999, which gives year 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp is 0 for March, so 10 and 11 are January and February, which fall in the next calendar
  // year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

[[noreturn]] void ThrowUnrepresentable() {
  throw ArgumentOutOfRangeException("value", "The added or subtracted value results in an un-representable DateTime.");
}

std::int64_t CheckedTicks(std::int64_t base, std::int64_t delta) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(base, delta, &r) || r < 0 || r > DateTime::MaxTicks) ThrowUnrepresentable();
  return r;
}

// Offset in seconds of local time from UTC at the given Unix second (UTC).
std::int64_t LocalOffsetAtUtc(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A failed lookup counts as offset 0, so a conversion then leaves the clock face unchanged.
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

std::int64_t ClampTicks(std::int64_t ticks) {
  if (ticks < 0) return 0;
  if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
  return ticks;
}

// Plain division rounds towards zero. Here one tick before 1970 falls in second -1, not 0, so the
// zone lookup uses the second that holds the moment.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  double millis = seconds * 1000.0;
  // The bound keeps the later multiplication by 10,000 within 64 bits; NaN needs its own test
  // because comparisons with it are false.
  if (std::isnan(millis) || millis > 922337203685477.0 || millis < -922337203685477.0)
    throw OverflowException("TimeSpan overflowed because the duration is too long.");
  // Rounds half away from zero: 1234.6 becomes 1235.1 and is cut to 1235, and -1234.6 gives -1235.
  millis += millis >= 0 ? 0.5 : -0.5;
  return TimeSpan(static_cast<std::int64_t>(millis) * TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
  std::int64_t t = ticks_;
  std::string out;
  // The magnitude of the minimum value does not fit; work on unsigned.
  std::uint64_t mag = t < 0 ? 0 - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
  if (t < 0) out += '-';
  std::uint64_t days = mag / TicksPerDay;
  std::uint64_t rest = mag % TicksPerDay;
  if (days) out += std::to_string(days) + ".";
  auto two = [](std::uint64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  out += two(rest / TicksPerHour) + ":" + two(rest / TicksPerMinute % 60) + ":" + two(rest / TicksPerSecond % 60);
  std::uint64_t frac = rest % TicksPerSecond;
  if (frac) {
    std::string f = std::to_string(frac);
    // frac is below 10,000,000, so it has at most seven digits and the pad count cannot go
    // negative; 1 ms is 10,000 ticks, written as .0010000.
    out += "." + std::string(7 - f.size(), '0') + f;
  }
  return out;
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks)
    throw ArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  // The month is tested before DaysInMonth runs, which would otherwise throw its own month error.
  // The empty parameter name keeps Message() from appending a parameter line.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw ArgumentOutOfRangeException("", "Year, Month, and Day parameters describe an un-representable DateTime.");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw ArgumentOutOfRangeException("", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
  if (millisecond < 0 || millisecond > 999)
    throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
  std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + std::int64_t{millisecond} * TimeSpan::TicksPerMillisecond;
}

// The range test also keeps the multiplication by TicksPerSecond from overflowing; the lower limit
// lands on tick 0.
DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  // Range of the platform: 0001-01-01 .. 9999-12-31.
  if (seconds < -62'135'596'800 || seconds > 253'402'300'799)
    throw ArgumentOutOfRangeException("seconds", "Valid values are between -62135596800 and 253402300799, inclusive.");
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
  if (ms < -62'135'596'800'000 || ms > 253'402'300'799'999)
    throw ArgumentOutOfRangeException("milliseconds",
                                      "Valid values are between -62135596800000 and 253402300799999, inclusive.");
  return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void DateTime::Civil(int& year, int& month, int& day) const {
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}
int DateTime::DayOfYear() const {
  int y, m, d;
  Civil(y, m, d);
  return static_cast<int>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) -
                          DaysFromCivil(y, 1, 1)) + 1;
}
DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

std::int64_t DateTime::UnixSeconds() const { return (ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond; }
double DateTime::UnixSecondsExact() const {
  return static_cast<double>(ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

// The fields are set directly because CheckedTicks has already applied the constructor's range
// rule.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
  DateTime r;
  r.ticks_ = CheckedTicks(ticks_, ticks);
  r.kind_ = kind_;
  return r;
}

DateTime DateTime::AddYears(int years) const {
  // Checked before multiplying: years * 12 overflows for large counts.
  if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
  // The limit of 10000 years matches the 120000 months AddMonths accepts. 2024-02-29 plus one year
  // gives 2025-02-28.
  return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan s) const {
  // The shortest span has no positive counterpart; no date lies that far away anyway.
  if (s.Ticks() == std::numeric_limits<std::int64_t>::min()) ThrowUnrepresentable();
  return AddTicks(-s.Ticks());
}

DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000)
    throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
  int y, m, d;
  Civil(y, m, d);
  int i = m - 1 + months;
  if (i >= 0) {
    m = i % 12 + 1;
    y += i / 12;
  } else {
    // Division truncates towards zero, hence a separate negative case. January less one month
    // gives i = -1, so m = 12 and y drops by 1; less twelve gives i = -12, so m = 1 and y again
    // drops by 1.
    m = 12 + (i + 1) % 12;
    y += (i - 11) / 12;
  }
  if (y < 1 || y > 9999) ThrowUnrepresentable();
  int dim = DaysInMonth(y, m);
  // January 31 plus one month becomes February 28 or 29 instead of spilling into March.
  if (d > dim) d = dim;
  // Built at midnight, then the old time of day is added in ticks, because the field constructor
  // carries nothing finer than milliseconds.
  DateTime date(y, m, d, 0, 0, 0, 0, kind_);
  return DateTime(date.ticks_ + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // Local clock face -> UTC: the offset that applies at the resulting UTC moment.
  std::int64_t localSeconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
  // This lookup reads the clock face as if it were UTC and may fall on the other side of a
  // daylight-saving change, so the offset is looked up again at the guess. With a fixed offset of
  // +2 h, 12:00 local gives 10:00 UTC.
  std::int64_t guess = localSeconds - LocalOffsetAtUtc(localSeconds);
  std::int64_t offset = LocalOffsetAtUtc(guess);
  return DateTime(ClampTicks(ticks_ - offset * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  std::int64_t seconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
  std::int64_t offset = LocalOffsetAtUtc(seconds);
  return DateTime(ClampTicks(ticks_ + offset * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

TimeSpan DateTime::LocalUtcOffset() const {
  std::int64_t seconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
  // Moves a local clock face to UTC with the two lookups of ToUniversalTime; the offset returned
  // is the one in force at that UTC second.
  if (kind_ != DateTimeKind::Utc) seconds -= LocalOffsetAtUtc(seconds - LocalOffsetAtUtc(seconds));
  return TimeSpan::FromWholeSeconds(LocalOffsetAtUtc(seconds));
}

std::string DateTime::ToString() const { return FormatDateTime(*this, ""); }
std::string DateTime::ToString(std::string_view format) const { return FormatDateTime(*this, format); }

}  // namespace engine
