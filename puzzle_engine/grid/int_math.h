#pragma once
// 32-bit integer arithmetic as the board defines it: two's complement, wrapping on
// overflow, and float-to-int casts that truncate like the platform's (NaN and values out
// of range give the smallest integer instead of undefined behaviour).
#include <cmath>
#include <cstdint>

#include "engine/runtime/rounding.h"

namespace int_math {

constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Neg(std::int32_t a) { return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)); }
constexpr std::int32_t Abs(std::int32_t a) { return a < 0 ? Neg(a) : a; }
// Truncated toward zero; a zero divisor gives 0 and the smallest integer over -1 stays itself.
constexpr std::int32_t Div(std::int32_t a, std::int32_t k) {
  if (k == 0) return 0;
  if (k == -1) return Neg(a);
  return a / k;
}

inline std::int32_t Truncate(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}
// Nearest integer, halves to the even neighbour, worked out in double precision.
inline std::int32_t RoundHalfEven(double value) { return Truncate(engine::RoundHalfEven(value)); }

}  // namespace int_math
