/*
 * Parses decimal integers through one routine, ParseSigned, which takes the target type's range
 * and works in 64 bits. The public functions differ only in how they report its status: the Try
 * forms return false with a zero result, while ParseInt32 throws a different exception for bad
 * text and for overflow.
 */
#include "engine/runtime/int_parse.h"

#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

enum class ParseStatus { Ok, Format, Overflow };

// Accumulates the magnitude as a negative number so that the minimum value fits.
ParseStatus ParseSigned(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out) {
  size_t i = 0, n = text.size();
  while (i < n && IsWhite(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  size_t digitsStart = i;
  std::int64_t acc = 0;  // <= 0
  bool overflow = false;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    int d = text[i] - '0';
    // Keep scanning digits after an overflow, so that "99999999999x" is reported as bad text and
    // not as out of range.
    if (overflow) continue;
    // Division truncates towards zero, which makes this test exact. For 32 bits with acc =
    // -214748364, d = 8 gives a bound of -214748364 and fits, while d = 9 gives -214748363 and
    // overflows.
    if (acc < (min + d) / 10) {
      overflow = true;
      continue;
    }
    acc = acc * 10 - d;
  }
  if (i == digitsStart) return ParseStatus::Format;
  while (i < n && IsWhite(text[i])) ++i;
  // Trailing NUL characters are tolerated, as the platform does.
  while (i < n && text[i] == '\0') ++i;
  if (i != n) return ParseStatus::Format;
  if (overflow) return ParseStatus::Overflow;
  if (negative) {
    out = acc;
    return ParseStatus::Ok;
  }
  // The negative range is one larger, so 2147483648 without a minus passes the loop and must be
  // refused here, before the negation.
  if (acc < -max) return ParseStatus::Overflow;
  out = -acc;
  return ParseStatus::Ok;
}

}  // namespace

bool TryParseInt32(std::string_view text, std::int32_t& result) {
  std::int64_t v = 0;
  if (ParseSigned(text, INT32_MIN, INT32_MAX, v) != ParseStatus::Ok) {
    result = 0;
    return false;
  }
  result = static_cast<std::int32_t>(v);
  return true;
}

bool TryParseInt64(std::string_view text, std::int64_t& result) {
  std::int64_t v = 0;
  if (ParseSigned(text, INT64_MIN, INT64_MAX, v) != ParseStatus::Ok) {
    result = 0;
    return false;
  }
  result = v;
  return true;
}

std::int32_t ParseInt32(std::string_view text) {
  std::int64_t v = 0;
  switch (ParseSigned(text, INT32_MIN, INT32_MAX, v)) {
    case ParseStatus::Ok:
      return static_cast<std::int32_t>(v);
    case ParseStatus::Overflow:
      throw OverflowException("Value was either too large or too small for an Int32.");
    case ParseStatus::Format:
      break;
  }
  throw FormatException("Input string was not in a correct format.");
}

}  // namespace engine
