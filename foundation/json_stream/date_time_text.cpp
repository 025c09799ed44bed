/*
 * Turns dates, offsets and durations into text and back. Date text goes through ParseDate, which
 * yields the clock as written plus zone details; the Try functions then decide whether that
 * becomes a UTC, local or unspecified value, and the throwing forms only wrap them. Durations go
 * through ParseSpan, which reports why it failed so that ParseTimeSpan can choose its exception.
 * Output is assembled from ClockText and OffsetText, so both FormatIsoDate overloads share one
 * clock layout.
 */
#include "foundation/json_stream/date_time_text.h"

#include <limits>
#include <vector>

#include "engine/runtime/exceptions.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The clock's kind is dropped on purpose: from here on offset_ alone ties the clock to UTC. The
// checks sit in the body because UtcTicks() needs both members set.
DateTimeOffset::DateTimeOffset(engine::DateTime clockTime, TimeSpan offset)
    : clock_(clockTime.Ticks(), DateTimeKind::Unspecified), offset_(offset) {
  if (offset.Ticks() % TimeSpan::TicksPerMinute != 0)
    throw engine::ArgumentException("Offset must be specified in whole minutes.", "offset");
  if (offset.Ticks() > 14 * TimeSpan::TicksPerHour || offset.Ticks() < -14 * TimeSpan::TicksPerHour)
    throw engine::ArgumentOutOfRangeException("offset", "Offset must be within plus or minus 14 hours.");
  // Clock and offset can each be valid while the instant is not: a clock of 0 ticks with offset
  // +01:00 gives a negative UTC count and is refused.
  if (UtcTicks() < 0 || UtcTicks() > engine::DateTime::MaxTicks)
    throw engine::ArgumentOutOfRangeException(
        "offset", "The UTC time represented when the offset is applied must be between year 0 and 10,000.");
}

// Delegates to the constructor above, so a local offset passes the same checks and a value near
// either end of the range can throw.
DateTimeOffset::DateTimeOffset(engine::DateTime dateTime)
    : DateTimeOffset(dateTime, dateTime.Kind() == DateTimeKind::Utc ? TimeSpan() : dateTime.LocalUtcOffset()) {}

engine::DateTime DateTimeOffset::UtcDateTime() const { return engine::DateTime(UtcTicks(), DateTimeKind::Utc); }

namespace {

// Pads with zeros to at least width characters; longer values are not cut. Values must not be
// negative, since the minus sign would count towards the width and end up behind the zeros.
void AppendDigits(std::string& out, std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

std::string OffsetText(TimeSpan offset) {
  std::string out;
  // The sign is written first and then removed, because / and % would each carry it into their
  // digits: -90 minutes gives '-', then 90 / 60 = 1 and 90 % 60 = 30, so "-01:30". Zero gives
  // "+00:00".
  std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  out += minutes < 0 ? '-' : '+';
  if (minutes < 0) minutes = -minutes;
  AppendDigits(out, minutes / 60, 2);
  out += ':';
  AppendDigits(out, minutes % 60, 2);
  return out;
}

std::string ClockText(const DateTime& v) {
  std::string out;
  AppendDigits(out, v.Year(), 4);
  out += '-';
  AppendDigits(out, v.Month(), 2);
  out += '-';
  AppendDigits(out, v.Day(), 2);
  out += 'T';
  AppendDigits(out, v.Hour(), 2);
  out += ':';
  AppendDigits(out, v.Minute(), 2);
  out += ':';
  AppendDigits(out, v.Second(), 2);
  // The fraction is padded to seven digits before its trailing zeros go, which keeps the leading
  // ones: 5000 ticks become "0005000" and then ".0005". A zero fraction is skipped, so the
  // trimming loop always meets a digit other than '0'.
  if (int fraction = v.SubSecondTicks()) {
    std::string f;
    AppendDigits(f, fraction, 7);
    while (f.back() == '0') f.pop_back();
    out += '.' + f;
  }
  return out;
}

// What ParseDate read, with the clock not yet shifted by the offset.
struct ParsedDate {
  DateTime clock;
  bool hasOffset = false;
  // Set only for "Z". A text with "+00:00" has hasOffset but not utc, and TryParseDateTime
  // therefore converts it to local time.
  bool utc = false;
  TimeSpan offset;
};

// A forward-only cursor over the text. A failed Take leaves the position alone, so alternatives
// can be tried in turn; a failed Digits keeps what it consumed, so it cannot simply be retried.
class Scanner {
 public:
  explicit Scanner(std::string_view t) : t_(t) {}
  bool AtEnd() const { return i_ == t_.size(); }
  char Peek() const { return AtEnd() ? '\0' : t_[i_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  // Exactly n digits (or between min and max when given).
  bool Digits(int minCount, int maxCount, int& value, int* count = nullptr) {
    int n = 0;
    value = 0;
    while (n < maxCount && !AtEnd() && t_[i_] >= '0' && t_[i_] <= '9') {
      value = value * 10 + (t_[i_++] - '0');
      ++n;
    }
    if (count) *count = n;
    return n >= minCount;
  }

 private:
  std::string_view t_;
  size_t i_ = 0;
};

std::string_view Trim(std::string_view t) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!t.empty() && space(t.front())) t.remove_prefix(1);
  while (!t.empty() && space(t.back())) t.remove_suffix(1);
  return t;
}

std::optional<ParsedDate> ParseDate(std::string_view text) {
  Scanner s(Trim(text));
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;
  int first = 0, count = 0;
  // The first number selects the form: exactly four digits followed by '-' are an ISO year, while
  // one or two digits are the month of the general form.
  if (!s.Digits(1, 4, first, &count)) return std::nullopt;
  bool iso = count == 4 && s.Peek() == '-';
  if (iso) {
    year = first;
    if (!s.Take('-') || !s.Digits(2, 2, month) || !s.Take('-') || !s.Digits(2, 2, day)) return std::nullopt;
  } else {
    month = first;
    if (count > 2 || !s.Take('/') || !s.Digits(1, 2, day) || !s.Take('/') || !s.Digits(4, 4, year)) return std::nullopt;
  }
  // ISO text may separate the time with 'T' or a space, the general form only with a space. Once
  // the separator is taken, hours and minutes are required; seconds and fraction stay optional.
  if (s.Take(iso ? 'T' : ' ') || (iso && s.Take(' '))) {
    if (!s.Digits(2, 2, hour) || !s.Take(':') || !s.Digits(2, 2, minute)) return std::nullopt;
    if (s.Take(':')) {
      if (!s.Digits(2, 2, second)) return std::nullopt;
      if (s.Take('.')) {
        int digit = 0, n = 0;
        while (s.Digits(1, 1, digit)) {
          // The fraction is counted in ticks, seven digits to the second. Further digits are read
          // but dropped without rounding, and shorter fractions are filled up below: ".5" gives 5,
          // then 5000000.
          if (n < 7) fraction = fraction * 10 + digit;
          ++n;
        }
        if (n == 0) return std::nullopt;
        for (; n < 7; ++n) fraction *= 10;
      }
    }
  }
  ParsedDate out;
  if (s.Take('Z')) {
    out.hasOffset = out.utc = true;
  } else if (s.Peek() == '+' || s.Peek() == '-' || (!iso && s.Take(' ') && (s.Peek() == '+' || s.Peek() == '-'))) {
    // Only the general form may have a space before the sign; in ISO text the sign must follow
    // directly.
    bool negative = s.Peek() == '-';
    s.Take(negative ? '-' : '+');
    int oh = 0, om = 0;
    if (!s.Digits(2, 2, oh)) return std::nullopt;
    // After a colon the minutes are required, without one they may be absent: "+05:30", "+0530"
    // and "+05" are all accepted. The comma expression discards the second result, leaving om at 0
    // when no digits follow.
    if (s.Take(':') ? !s.Digits(2, 2, om) : (s.Digits(2, 2, om), false)) return std::nullopt;
    if (oh > 14 || om > 59) return std::nullopt;
    std::int64_t ticks = (oh * 60LL + om) * TimeSpan::TicksPerMinute;
    out.hasOffset = true;
    out.offset = TimeSpan(negative ? -ticks : ticks);
  }
  if (!s.AtEnd()) return std::nullopt;
  // Month and year are tested before DaysInMonth is called, so it only sees valid ones. Hour 24
  // and second 60 are refused.
  if (month < 1 || month > 12 || day < 1 || year < 1 || day > DateTime::DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  out.clock = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
  return out;
}

}  // namespace

std::string DateTimeOffset::ToString() const { return clock_.ToString() + " " + OffsetText(offset_); }

namespace json_text {

std::string FormatIsoDate(const DateTime& value) {
  std::string out = ClockText(value);
  if (value.Kind() == DateTimeKind::Utc)
    out += 'Z';
  else if (value.Kind() == DateTimeKind::Local)
    out += OffsetText(value.LocalUtcOffset());
  return out;
}

std::string FormatIsoDate(const DateTimeOffset& value) {
  return ClockText(value.DateTime()) + OffsetText(value.Offset());
}

std::optional<DateTimeOffset> TryParseDateTimeOffset(std::string_view text) {
  auto parsed = ParseDate(text);
  if (!parsed) return std::nullopt;
  // The constructors throw when the offset moves the instant out of range; here that means the
  // text has no value, not an error for the caller.
  try {
    // Text without a zone is read as local time, so the one-argument constructor supplies the
    // local offset.
    if (!parsed->hasOffset) return DateTimeOffset(parsed->clock.WithKind(DateTimeKind::Local));
    return DateTimeOffset(parsed->clock, parsed->offset);
  } catch (const engine::ArgumentException&) {
    return std::nullopt;
  }
}

std::optional<DateTime> TryParseDateTime(std::string_view text) {
  auto parsed = ParseDate(text);
  if (!parsed) return std::nullopt;
  if (parsed->utc) return parsed->clock.WithKind(DateTimeKind::Utc);
  if (!parsed->hasOffset) return parsed->clock;
  // The offset is subtracted to reach UTC: 12:00 at +02:00 is 10:00 UTC. The range is checked on
  // plain ticks before a DateTime is made from them.
  std::int64_t utc = parsed->clock.Ticks() - parsed->offset.Ticks();
  if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
  return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

DateTime ParseDateTime(std::string_view text) {
  if (auto v = TryParseDateTime(text)) return *v;
  throw engine::FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

DateTimeOffset ParseDateTimeOffset(std::string_view text) {
  if (auto v = TryParseDateTimeOffset(text)) return *v;
  throw engine::FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

namespace {

enum class SpanFailure { None, Format, Overflow };

// Splits the text into runs of digits, each with the separator before it, and only then decides
// what each run means. Writes ticks only on success.
SpanFailure ParseSpan(std::string_view text, std::int64_t& ticks) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  struct Part {
    std::string_view digits;
    char separatorBefore;
  };
  std::vector<Part> parts;
  char separator = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start) return SpanFailure::Format;
    parts.push_back({text.substr(start, i - start), separator});
    if (i == text.size()) break;
    separator = text[i];
    // A separator must be followed by more text, so "1:" is a format failure.
    if ((separator != '.' && separator != ':') || ++i == text.size()) return SpanFailure::Format;
  }
  if (parts.empty()) return SpanFailure::Format;
  // The limit is tested after each digit, so a long run of digits stops early and cannot overflow
  // out.
  auto number = [](std::string_view d, std::int64_t limit, std::int64_t& out) {
    out = 0;
    for (char c : d)
      if ((out = out * 10 + (c - '0')) > limit) return false;
    return true;
  };
  std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (parts.size() == 1) {
    // A number alone counts days, not hours or seconds.
    if (!number(parts[0].digits, 10675199, days)) return SpanFailure::Overflow;
  } else {
    size_t p = 0;
    // A '.' after the first number makes it days; otherwise the clock starts at once.
    // "1.02:03:04.5" has five parts: p = 1, clock = 4, the last part is the fraction, and fields =
    // 3.
    if (parts[1].separatorBefore == '.') {
      if (!number(parts[0].digits, 10675199, days)) return SpanFailure::Overflow;
      p = 1;
    }
    size_t clock = parts.size() - p;
    bool hasFraction = clock >= 3 && parts.back().separatorBefore == '.';
    size_t fields = clock - (hasFraction ? 1 : 0);
    // The field count is tested first, which guarantees that the parts indexed here exist. "1.02"
    // leaves a single field and fails.
    if (fields < 2 || fields > 3 || parts[p + 1].separatorBefore != ':' ||
        (fields == 3 && parts[p + 2].separatorBefore != ':'))
      return SpanFailure::Format;
    // Fields are not carried over: "24:00" is an overflow, not one day.
    if (!number(parts[p].digits, 23, hours) || !number(parts[p + 1].digits, 59, minutes) ||
        (fields == 3 && !number(parts[p + 2].digits, 59, seconds)))
      return SpanFailure::Overflow;
    if (hasFraction) {
      auto d = parts.back().digits;
      // Unlike in ParseDate, an eighth fraction digit is an overflow and is not dropped.
      if (d.size() > 7) return SpanFailure::Overflow;
      number(d, 9999999, fraction);
      for (size_t k = d.size(); k < 7; ++k) fraction *= 10;
    }
  }
  // Parts within their limits can still add up to more than 64 bits hold, hence the 128-bit sum.
  // The sign is applied before the range check because the negative range reaches one tick
  // further.
  __int128 total = static_cast<__int128>(days) * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                   minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond + fraction;
  if (negative) total = -total;
  if (total > std::numeric_limits<std::int64_t>::max() || total < std::numeric_limits<std::int64_t>::min())
    return SpanFailure::Overflow;
  ticks = static_cast<std::int64_t>(total);
  return SpanFailure::None;
}

}  // namespace

std::optional<TimeSpan> TryParseTimeSpan(std::string_view text) {
  std::int64_t ticks = 0;
  if (ParseSpan(text, ticks) != SpanFailure::None) return std::nullopt;
  return TimeSpan(ticks);
}

TimeSpan ParseTimeSpan(std::string_view text) {
  std::int64_t ticks = 0;
  switch (ParseSpan(text, ticks)) {
    case SpanFailure::None:
      return TimeSpan(ticks);
    case SpanFailure::Overflow:
      throw engine::OverflowException("The TimeSpan string '" + std::string(text) +
                                      "' could not be parsed because at least one of the numeric components "
                                      "is out of range or contains too many digits.");
    case SpanFailure::Format:
      break;
  }
  throw engine::FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
}

}  // namespace json_text
