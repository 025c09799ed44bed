#pragma once
// Invariant-culture number texts as the platform writes them.
// - ToInvariantString: the default text: integers plainly, bools "True"/"False",
//   doubles and floats in their shortest round-trip form ("0.1", "1E+20", "-0",
//   "NaN", "Infinity"), switching to exponent form from 1E+15 (floats: 1E+07) and below
//   1E-04, as the platform does.
// - FormatNumber: a numeric format string: standard ("D2", "X8", "F2", "N0", "E3",
//   "G5", "P1", "C", "R") or custom ("00", "#,##0.00", "0.0E+00", "0;(0);zero").
//   A bad standard specifier fails with FormatException "Format specifier was invalid.".
// Standard formats of doubles are correctly rounded (ties to even); custom formats
// round half away from zero on 15 significant digits (floats: 7), as the platform does.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

std::string ToInvariantString(double value);
std::string ToInvariantString(float value);
inline std::string ToInvariantString(bool value) { return value ? "True" : "False"; }
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToInvariantString(T value) {
  return std::to_string(value);
}

std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
// bits is the width of the value's type (hexadecimal writes negatives in that width).
std::string FormatSignedInteger(std::int64_t value, int bits, std::string_view format);
std::string FormatUnsignedInteger(std::uint64_t value, std::string_view format);

template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string FormatNumber(T value, std::string_view format) {
  if constexpr (std::is_signed_v<T>)
    return FormatSignedInteger(static_cast<std::int64_t>(value), static_cast<int>(sizeof(T) * 8), format);
  else
    return FormatUnsignedInteger(static_cast<std::uint64_t>(value), format);
}

}  // namespace engine
