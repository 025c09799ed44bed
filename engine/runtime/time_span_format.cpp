/*
 * Formats a TimeSpan by splitting its ticks into a sign and unsigned day, hour, minute, second and
 * fraction parts, then writing them by pattern. FormatTimeSpan handles the standard one-letter
 * formats itself and passes longer patterns to Custom, which walks them one run of characters at a
 * time. BadFormat throws, so a bad pattern never yields partial text.
 */
#include "engine/runtime/time_span_format.h"

#include <cstdint>

#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

void AppendPadded(std::string& out, std::uint64_t value, int minDigits) {
  std::string d = std::to_string(value);
  if (static_cast<int>(d.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - d.size(), '0');
  out += d;
}

struct Parts {
  bool negative;
  std::uint64_t days, hours, minutes, seconds, fraction;  // fraction in ticks (0..9999999)
};

Parts Split(const TimeSpan& t) {
  std::int64_t ticks = t.Ticks();
  // Negating as unsigned keeps the most negative tick count valid, where negating the signed value
  // would overflow.
  std::uint64_t mag = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  Parts p{};
  p.negative = ticks < 0;
  p.days = mag / TimeSpan::TicksPerDay;
  p.hours = mag / TimeSpan::TicksPerHour % 24;
  p.minutes = mag / TimeSpan::TicksPerMinute % 60;
  p.seconds = mag / TimeSpan::TicksPerSecond % 60;
  p.fraction = mag % TimeSpan::TicksPerSecond;
  return p;
}

int RepeatCount(std::string_view f, size_t pos) {
  size_t i = pos + 1;
  while (i < f.size() && f[i] == f[pos]) ++i;
  return static_cast<int>(i - pos);
}

std::string Custom(const TimeSpan& t, std::string_view f) {
  // The sign is not written by custom patterns; only "g" and "G" read p.negative.
  Parts p = Split(t);
  std::string out;
  size_t i = 0;
  while (i < f.size()) {
    char ch = f[i];
    int len = 1;
    switch (ch) {
      case 'd':
        len = RepeatCount(f, i);
        if (len > 8) BadFormat();
        AppendPadded(out, p.days, len);
        break;
      case 'h':
      case 'm':
      case 's': {
        len = RepeatCount(f, i);
        if (len > 2) BadFormat();
        std::uint64_t v = ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds;
        AppendPadded(out, v, len);
        break;
      }
      case 'f':
      case 'F': {
        len = RepeatCount(f, i);
        if (len > 7) BadFormat();
        std::uint64_t frac = p.fraction;
        // Drops digits from the right, so the fraction is cut and not rounded: 1299999 with "ff"
        // gives 12.
        for (int k = len; k < 7; ++k) frac /= 10;
        if (ch == 'f') {
          AppendPadded(out, frac, len);
        } else {
          // Trims trailing zeros but keeps leading ones: 0500000 with "FFF" becomes 050, then 05.
          // A zero fraction writes nothing.
          int digits = len;
          while (digits > 0 && frac % 10 == 0) {
            frac /= 10;
            --digits;
          }
          if (digits > 0) AppendPadded(out, frac, digits);
        }
        break;
      }
      case '\'':
      case '"': {
        size_t j = i + 1;
        while (j < f.size() && f[j] != ch) out += f[j++];
        if (j >= f.size()) BadFormat();
        // Counts both quotes, so the scan resumes after the closing one.
        len = static_cast<int>(j - i + 1);
        break;
      }
      case '%':
        if (i + 1 >= f.size() || f[i + 1] == '%') BadFormat();
        // Formats the next character as a pattern of its own, which is how a single specifier such
        // as "%d" gets past the one-letter check in FormatTimeSpan.
        out += Custom(t, f.substr(i + 1, 1));
        len = 2;
        break;
      case '\\':
        if (i + 1 >= f.size()) BadFormat();
        out += f[i + 1];
        len = 2;
        break;
      default:
        BadFormat();
    }
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace

std::string FormatTimeSpan(const TimeSpan& value, std::string_view format) {
  if (format.empty() || format == "c" || format == "t" || format == "T") return value.ToString();
  Parts p = Split(value);
  if (format == "g" || format == "G") {
    std::string out = p.negative ? "-" : "";
    bool full = format == "G";
    if (full || p.days) out += std::to_string(p.days) + ":";
    AppendPadded(out, p.hours, full ? 2 : 1);
    out += ":";
    AppendPadded(out, p.minutes, 2);
    out += ":";
    AppendPadded(out, p.seconds, 2);
    if (full) {
      out += ".";
      AppendPadded(out, p.fraction, 7);
    } else if (p.fraction) {
      std::uint64_t frac = p.fraction;
      int digits = 7;
      // Ends because the fraction is known to be nonzero here.
      while (frac % 10 == 0) {
        frac /= 10;
        --digits;
      }
      out += ".";
      AppendPadded(out, frac, digits);
    }
    return out;
  }
  if (format.size() == 1) BadFormat();
  return Custom(value, format);
}

}  // namespace engine
