#include "foundation/json_stream/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <limits>

#include "engine/runtime/number_format.h"

namespace json_text {

namespace {
std::string EnsureDecimalPlace(std::string text, bool finite) {
  if (!finite || text.find_first_of(".Ee") != std::string::npos) return text;
  return text + ".0";
}

// Position of the leading digit relative to the decimal point, exponent included: above
// zero for a number of at least 1, so out-of-range texts tell overflow from underflow.
long long DecimalMagnitude(std::string_view text, size_t mantissaEnd) {
  long long magnitude = 0;
  bool seenPoint = false, seenDigit = false;
  for (size_t i = 0; i < mantissaEnd && !seenDigit; ++i) {
    char c = text[i];
    if (c == '.') {
      seenPoint = true;
    } else if (c != '0') {
      seenDigit = true;
    } else if (seenPoint) {
      --magnitude;
    }
  }
  if (!seenPoint) {
    size_t firstNonZero = text.find_first_not_of('0');
    size_t point = text.find('.');
    size_t intEnd = point == std::string_view::npos || point > mantissaEnd ? mantissaEnd : point;
    magnitude = firstNonZero < intEnd ? static_cast<long long>(intEnd - firstNonZero) : 0;
  }
  long long exponent = 0;
  if (mantissaEnd < text.size()) {
    size_t i = mantissaEnd + 1;
    bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    for (; i < text.size() && exponent < 100000; ++i) exponent = exponent * 10 + (text[i] - '0');
    if (negative) exponent = -exponent;
  }
  return magnitude + exponent;
}

// The shortest round-trip digits of a double whose text has at most 15 significant digits
// and at most 15 decimals (whole numbers, cents, binary fractions such as k / 128): some
// scale 10^s makes it a whole N below 10^15 and N / 10^s gives it back. Two texts of at
// most 15 significant digits lie at least 10^(E-14) apart (E: the leading digit's power),
// more than the value's rounding interval (under 10^(E-14.9)), so that text is the
// shortest one and the one std::to_chars picks. False where it does not hold.
bool ShortDecimalDigits(double magnitude, char* digits, int& count, int& exponent) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (!(magnitude < 1e15) || magnitude < 1e-4) return false;
  for (int s = 0; s < 16; ++s) {
    const double scaled = magnitude * kPowers[s];
    if (!(scaled < 1e15)) return false;
    const auto whole = static_cast<std::uint64_t>(scaled);
    if (static_cast<double>(whole) != scaled || static_cast<double>(whole) / kPowers[s] != magnitude) continue;
    const char* end = std::to_chars(digits, digits + 16, whole).ptr;
    count = static_cast<int>(end - digits);
    exponent = count - 1 - s;
    while (count > 1 && digits[count - 1] == '0') --count;
    return true;
  }
  return false;
}

// The shortest round-trip digits (without point) and the leading digit's power of ten.
template <class T>
void ShortestDigits(T magnitude, char* digits, int& count, int& exponent) {
  if constexpr (std::is_same_v<T, double>)
    if (ShortDecimalDigits(magnitude, digits, count, exponent)) return;
  char buffer[kNumberTextSize];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  // "d.ddde+XX": the digits, then the exponent.
  count = 0;
  const char* p = buffer;
  for (; p < written.ptr && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  // The exponent: a sign and two or three digits.
  const bool negativeExponent = p[1] == '-';
  exponent = 0;
  for (const char* e = p + 2; e < written.ptr; ++e) exponent = exponent * 10 + (*e - '0');
  if (negativeExponent) exponent = -exponent;
  while (count > 1 && digits[count - 1] == '0') --count;
}

// What engine::ToInvariantString writes, with ".0" added to a whole number: the shortest
// round-trip digits, in fixed notation while the decimal exponent is above -5 and below
// the digit count (at least `precision`: 15 for doubles, 7 for floats), else
// "d.dddE+XX" with at least two exponent digits.
template <class T>
char* WriteGeneral(char* out, T value, int precision) {
  if (std::signbit(value)) *out++ = '-';
  const T magnitude = std::fabs(value);
  if (magnitude == 0) {
    *out++ = '0', *out++ = '.', *out++ = '0';
    return out;
  }
  char digits[kNumberTextSize];
  int count = 0, exponent = 0;
  ShortestDigits(magnitude, digits, count, exponent);
  precision = std::max(precision, count);
  if (exponent > -5 && exponent < precision) {
    if (exponent < 0) {
      *out++ = '0', *out++ = '.';
      for (int i = -1; i > exponent; --i) *out++ = '0';
      for (int i = 0; i < count; ++i) *out++ = digits[i];
      return out;
    }
    const int whole = exponent + 1;
    for (int i = 0; i < whole; ++i) *out++ = i < count ? digits[i] : '0';
    *out++ = '.';
    if (count <= whole) {
      *out++ = '0';
      return out;
    }
    for (int i = whole; i < count; ++i) *out++ = digits[i];
    return out;
  }
  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    for (int i = 1; i < count; ++i) *out++ = digits[i];
  }
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int e = exponent < 0 ? -exponent : exponent;
  if (e < 10) *out++ = '0';
  return std::to_chars(out, out + 4, e).ptr;
}

}  // namespace

char* WriteJsonDouble(char* out, double value) { return WriteGeneral(out, value, 15); }
char* WriteJsonFloat(char* out, float value) { return WriteGeneral(out, value, 7); }

std::string JsonDoubleText(double value) {
  if (!std::isfinite(value)) return EnsureDecimalPlace(engine::ToInvariantString(value), false);
  char buffer[kNumberTextSize];
  return std::string(buffer, WriteJsonDouble(buffer, value));
}

std::string JsonFloatText(float value) {
  if (!std::isfinite(value)) return EnsureDecimalPlace(engine::ToInvariantString(value), false);
  char buffer[kNumberTextSize];
  return std::string(buffer, WriteJsonFloat(buffer, value));
}

bool TryParseDouble(std::string_view text, double& value) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text == "NaN") {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text == "Infinity") {
    value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  // Only digits, one point and an exponent: from_chars alone would also take "inf" and hex.
  size_t i = 0, digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  size_t mantissaEnd = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start) return false;
  }
  if (i != text.size()) return false;
  double parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec == std::errc::result_out_of_range) {
    parsed = DecimalMagnitude(text, mantissaEnd) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    return false;
  }
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace json_text
