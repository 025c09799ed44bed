#pragma once
// Text forms of dates and durations inside JSON: a date with an offset from UTC, the
// ISO 8601 texts the writer emits, and the parsers the conversions use.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/date_time.h"

// A clock time together with its offset from UTC; two values are equal when they name
// the same instant.
class DateTimeOffset {
 public:
  DateTimeOffset() = default;
  // offset must be whole minutes within +-14 hours (ArgumentOutOfRangeException otherwise).
  DateTimeOffset(engine::DateTime clockTime, engine::TimeSpan offset);
  // A UTC value gets offset zero; local and unspecified values the local offset.
  explicit DateTimeOffset(engine::DateTime dateTime);

  engine::DateTime DateTime() const { return clock_; }
  engine::TimeSpan Offset() const { return offset_; }
  engine::DateTime UtcDateTime() const;
  std::int64_t UtcTicks() const { return clock_.Ticks() - offset_.Ticks(); }

  bool operator==(const DateTimeOffset& o) const { return UtcTicks() == o.UtcTicks(); }
  std::strong_ordering operator<=>(const DateTimeOffset& o) const { return UtcTicks() <=> o.UtcTicks(); }

  // The invariant general form "MM/dd/yyyy HH:mm:ss +hh:mm".
  std::string ToString() const;

 private:
  engine::DateTime clock_;
  engine::TimeSpan offset_;
};

namespace json_text {

// "yyyy-MM-ddTHH:mm:ss[.fffffff]" followed by "Z" (UTC), the local offset (local) or
// nothing (unspecified); trailing zeros of the fraction are left out.
std::string FormatIsoDate(const engine::DateTime& value);
// As above with the value's own offset ("+hh:mm").
std::string FormatIsoDate(const DateTimeOffset& value);

// ISO 8601 dates ("yyyy-MM-dd", optionally "THH:mm[:ss[.f…]]" and "Z" or "±hh:mm") and
// the invariant general form "MM/dd/yyyy[ HH:mm[:ss]]"; white space around is allowed.
std::optional<DateTimeOffset> TryParseDateTimeOffset(std::string_view text);
// As above as a plain date-time: "Z" gives a UTC value, an offset a local one (converted),
// no zone an unspecified one.
std::optional<engine::DateTime> TryParseDateTime(std::string_view text);

// "[ws][-]{ d | [d.]hh:mm[:ss[.fffffff]] }[ws]".
std::optional<engine::TimeSpan> TryParseTimeSpan(std::string_view text);
// The throwing forms: FormatException for text of another form, OverflowException for
// components out of range.
engine::TimeSpan ParseTimeSpan(std::string_view text);
engine::DateTime ParseDateTime(std::string_view text);
DateTimeOffset ParseDateTimeOffset(std::string_view text);

}  // namespace json_text
