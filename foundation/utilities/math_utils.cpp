#include "foundation/utilities/math_utils.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/rounding.h"

std::int32_t MathUtils::RoundOff(std::int32_t i, std::int32_t interval) {
  if (interval == 0) return 0;
  float quotient = static_cast<float>(i) / static_cast<float>(interval);
  // Saturate instead of the undefined float-to-int conversion for huge quotients.
  double steps = static_cast<double>(engine::RoundHalfEven(quotient));
  double product = steps * static_cast<double>(interval);
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(product, lo, hi));
}

std::int32_t MathUtils::CircularModulus(std::int32_t i, std::int32_t n) {
  // Only a positive modulus gives a value in 0 to n - 1.
  if (n <= 0) throw engine::ArgumentOutOfRangeException("n", "The modulus must be positive.");
  std::int64_t wide = n;
  return static_cast<std::int32_t>(((i % wide) + wide) % wide);
}
