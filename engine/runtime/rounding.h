#pragma once
// Rounding as the platform does it: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
// std::round rounds halves away from zero, which is not what stored numbers expect.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/runtime/exceptions.h"

namespace engine {

// nearbyint honours the current rounding mode, which the process never changes from
// round-to-nearest-even.
inline double RoundHalfEven(double value) { return std::nearbyint(value); }
inline float RoundHalfEven(float value) { return std::nearbyintf(value); }

// Rounded and narrowed; out of range or NaN fails as the platform's conversion does.
inline std::int32_t RoundHalfEvenToInt32(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0))
    throw OverflowException("Value was either too large or too small for an Int32.");
  return static_cast<std::int32_t>(r);
}

inline std::int64_t RoundHalfEvenToInt64(double value) {
  double r = RoundHalfEven(value);
  // 2^63 itself is out of range; every double below it converts exactly.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
    throw OverflowException("Value was either too large or too small for an Int64.");
  return static_cast<std::int64_t>(r);
}

}  // namespace engine
