/*
 * Turns a DateTime into text from a format string. FormatDateTime expands a one-letter standard
 * format into a custom pattern, and FormatCustom walks that pattern from left to right, appending
 * the text of each token to one output string. Month names, day names and separators are fixed
 * English ones, so the result does not depend on a locale. Malformed patterns end in a
 * FormatException, not in partial output.
 */
#include "engine/runtime/date_format.h"

#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by the numeric value of DayOfWeek, so the order must match that enum, with Sunday at 0.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

// minDigits is a minimum: 7 with 2 gives "07", but 2024 with 2 stays "2024". The sign is not
// counted, so -5 with 2 gives "-05".
void AppendPadded(std::string& out, long long value, int minDigits) {
  std::string d = std::to_string(value < 0 ? -value : value);
  if (value < 0) out += '-';
  if (static_cast<int>(d.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - d.size(), '0');
  out += d;
}

// Length of the run of equal characters at pos, which must be inside f: 4 for "yyyy-MM" at 0.
int RepeatCount(std::string_view f, size_t pos) {
  size_t i = pos + 1;
  while (i < f.size() && f[i] == f[pos]) ++i;
  return static_cast<int>(i - pos);
}

// Copies a quoted literal starting at pos (the quote); returns the characters consumed.
size_t ParseQuoted(std::string_view f, size_t pos, std::string& out) {
  char quote = f[pos];
  size_t i = pos + 1;
  bool closed = false;
  while (i < f.size()) {
    char c = f[i++];
    if (c == quote) {
      closed = true;
      break;
    }
    // A backslash takes the next character as it is, even the closing quote: 'a\'b' appends a'b
    // and consumes 6 characters.
    if (c == '\\') {
      if (i >= f.size()) BadFormat();
      out += f[i++];
    } else {
      out += c;
    }
  }
  if (!closed)
    throw FormatException(std::string("Cannot find a matching quote character for the character '") + quote + "'.");
  // Includes both quotes, so the caller can skip the whole literal.
  return i - pos;
}

void AppendOffset(std::string& out, const DateTime& dt, int tokenLen, bool forK) {
  // K depends on the kind: nothing when unspecified, Z for UTC, and otherwise the offset with
  // minutes as for zzz.
  if (forK) {
    if (dt.Kind() == DateTimeKind::Unspecified) return;
    if (dt.Kind() == DateTimeKind::Utc) {
      out += 'Z';
      return;
    }
  }
  TimeSpan offset = dt.Kind() == DateTimeKind::Utc ? TimeSpan() : dt.LocalUtcOffset();
  std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  // The sign is taken before the division, because -30 minutes has an hour part of 0 and would
  // lose it; this way it prints as -00:30.
  out += minutes >= 0 ? '+' : '-';
  if (minutes < 0) minutes = -minutes;
  // For an offset of 330 minutes, z gives +5, zz gives +05 and zzz gives +05:30.
  if (tokenLen <= 1) {
    AppendPadded(out, minutes / 60, 1);
  } else {
    AppendPadded(out, minutes / 60, 2);
    if (tokenLen >= 3 || forK) {
      out += ':';
      AppendPadded(out, minutes % 60, 2);
    }
  }
}

std::string FormatCustom(const DateTime& dt, std::string_view f) {
  std::string out;
  size_t i = 0;
  while (i < f.size()) {
    char ch = f[i];
    // Each case leaves in len the number of pattern characters it used, at least 1, so the loop
    // moves on. Single-character tokens keep this default.
    int len = 1;
    switch (ch) {
      case 'g':
        len = RepeatCount(f, i);
        out += "A.D.";
        break;
      case 'h': {
        len = RepeatCount(f, i);
        int h = dt.Hour() % 12;
        // Hours 0 and 12 both print as 12, and 13 prints as 1.
        AppendPadded(out, h == 0 ? 12 : h, len <= 1 ? 1 : 2);
        break;
      }
      case 'H':
        len = RepeatCount(f, i);
        AppendPadded(out, dt.Hour(), len <= 1 ? 1 : 2);
        break;
      case 'm':
        len = RepeatCount(f, i);
        AppendPadded(out, dt.Minute(), len <= 1 ? 1 : 2);
        break;
      case 's':
        len = RepeatCount(f, i);
        AppendPadded(out, dt.Second(), len <= 1 ? 1 : 2);
        break;
      case 'f':
      case 'F': {
        len = RepeatCount(f, i);
        if (len > 7) BadFormat();
        long long frac = dt.SubSecondTicks();
        // Digits are cut, not rounded: 1234567 ticks with fff leaves 123.
        for (int k = len; k < 7; ++k) frac /= 10;
        if (ch == 'f') {
          AppendPadded(out, frac, len);
        } else {
          int digits = len;
          // F drops trailing zeros but keeps leading ones by lowering the digit count along with
          // the value: 0500000 ticks with FFF goes from 050 to 05 and prints "05".
          while (digits > 0 && frac % 10 == 0) {
            frac /= 10;
            --digits;
          }
          if (digits > 0) {
            AppendPadded(out, frac, digits);
          } else if (!out.empty() && out.back() == '.') {
            out.pop_back();  // no fraction: drop the point before it too
          }
        }
        break;
      }
      case 't':
        len = RepeatCount(f, i);
        out += len == 1 ? (dt.Hour() < 12 ? "A" : "P") : (dt.Hour() < 12 ? "AM" : "PM");
        break;
      case 'd':
        len = RepeatCount(f, i);
        // One or two letters give the number, three the short name, four or more the full name.
        if (len <= 2)
          AppendPadded(out, dt.Day(), len);
        else
          out += (len == 3 ? kDayAbbrev : kDayNames)[static_cast<int>(dt.DayOfWeek())];
        break;
      case 'M':
        len = RepeatCount(f, i);
        if (len <= 2)
          AppendPadded(out, dt.Month(), len);
        else
          out += (len == 3 ? kMonthAbbrev : kMonthNames)[dt.Month() - 1];
        break;
      case 'y': {
        len = RepeatCount(f, i);
        int year = dt.Year();
        // For 2005, y gives 5, yy gives 05, yyy and yyyy give 2005, and yyyyy gives 02005.
        if (len <= 2)
          AppendPadded(out, year % 100, len);
        else
          AppendPadded(out, year, len);
        break;
      }
      case 'z':
        len = RepeatCount(f, i);
        AppendOffset(out, dt, len, false);
        break;
      case 'K':
        AppendOffset(out, dt, 3, true);
        break;
      case ':':
        out += ':';
        break;
      case '/':
        out += '/';
        break;
      case '\'':
      case '"':
        len = static_cast<int>(ParseQuoted(f, i, out));
        break;
      case '%': {
        // "%d" is the one-letter custom pattern d, not the standard format d.
        if (i + 1 >= f.size() || f[i + 1] == '%') BadFormat();
        // Only one letter is passed on, so the rest of a run is read as a new token: %dd on the
        // 5th prints 55.
        out += FormatCustom(dt, f.substr(i + 1, 1));
        len = 2;
        break;
      }
      case '\\':
        if (i + 1 >= f.size()) BadFormat();
        out += f[i + 1];
        len = 2;
        break;
      default:
        out += ch;
        break;
    }
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace

// A single character is always read as a standard format and throws if unknown, so H alone fails
// while %H prints the hour. Longer strings go to FormatCustom unchanged.
std::string FormatDateTime(const DateTime& value, std::string_view format) {
  DateTime dt = value;
  std::string_view pattern = format;
  // The replacement is one letter long, so the switch below picks it up.
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    switch (format[0]) {
      case 'd': pattern = "MM/dd/yyyy"; break;
      case 'D': pattern = "dddd, dd MMMM yyyy"; break;
      case 'f': pattern = "dddd, dd MMMM yyyy HH:mm"; break;
      case 'F': pattern = "dddd, dd MMMM yyyy HH:mm:ss"; break;
      case 'g': pattern = "MM/dd/yyyy HH:mm"; break;
      case 'G': pattern = "MM/dd/yyyy HH:mm:ss"; break;
      case 'm':
      case 'M': pattern = "MMMM dd"; break;
      case 'o':
      case 'O': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK"; break;
      case 'r':
      // GMT is literal text here, like the Z of u: the time is printed as given, whatever its
      // kind. Only U converts to universal time first.
      case 'R': pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'"; break;
      case 's': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
      case 't': pattern = "HH:mm"; break;
      case 'T': pattern = "HH:mm:ss"; break;
      case 'u': pattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"; break;
      case 'U':
        pattern = "dddd, dd MMMM yyyy HH:mm:ss";
        dt = dt.ToUniversalTime();
        break;
      case 'y':
      case 'Y': pattern = "yyyy MMMM"; break;
      default: BadFormat();
    }
  }
  return FormatCustom(dt, pattern);
}

}  // namespace engine
