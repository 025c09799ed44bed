#pragma once
#include <cstdint>

class MathUtils {
 public:
  // interval x (i / interval rounded half to even), the quotient in single precision:
  // RoundOff(25, 10) == 20, RoundOff(35, 10) == 40. An interval of 0 gives 0.
  static std::int32_t RoundOff(std::int32_t i, std::int32_t interval);

  // ((i mod n) + n) mod n: in 0..n-1 for a positive n, also for negative i.
  // A modulus that is not positive throws ArgumentOutOfRangeException.
  static std::int32_t CircularModulus(std::int32_t i, std::int32_t n);

  template <class T>
  static T Clamp(const T& value, const T& min, const T& max) {
    if (value < min) return min;
    if (!(max < value)) return value;
    return max;
  }
};
