/*
 * Turns float vectors into integer ones coordinate by coordinate, and gives lengths, normalised
 * vectors and clamped vectors. The functions keep no state, so they can be called in any order.
 */
#include "puzzle_engine/grid/vector_extensions.h"

#include <cmath>

namespace VectorExtensions {

IntVector3 Round(engine::Vector3 v) {
  return {int_math::RoundHalfEven(v.x), int_math::RoundHalfEven(v.y), int_math::RoundHalfEven(v.z)};
}

IntVector2 RoundToIntVector2(engine::Vector3 v) { return {int_math::RoundHalfEven(v.x), int_math::RoundHalfEven(v.y)}; }

IntVector2 Round(engine::Vector2 v) { return {int_math::RoundHalfEven(v.x), int_math::RoundHalfEven(v.y)}; }

float GetMagnitudeXZ(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

engine::Vector2 Normalize(IntVector2 v) {
  float magnitude = v.magnitude();
  return {static_cast<float>(v.x) / magnitude, static_cast<float>(v.y) / magnitude};
}

engine::Vector3 Normalize(IntVector3 v) {
  // Converted first so that length and division are both in float: (0, 3, 4) has length 5 and
  // gives (0, 0.6, 0.8).
  engine::Vector3 f = v;
  float magnitude = f.magnitude();
  if (magnitude > 1e-5f) return f / magnitude;
  return engine::Vector3::zero();
}

}  // namespace VectorExtensions

namespace Extensions {

namespace {
float ClampOne(float value, float min, float max) {
  // The lower bound is tested first, so it wins for a value below both bounds if they are crossed.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
}  // namespace

engine::Vector3 Clamp(engine::Vector3 value, engine::Vector3 min, engine::Vector3 max) {
  return {ClampOne(value.x, min.x, max.x), ClampOne(value.y, min.y, max.y), ClampOne(value.z, min.z, max.z)};
}

}  // namespace Extensions
