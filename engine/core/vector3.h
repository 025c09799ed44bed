/*
 * Float arithmetic on x, y and z in the same style as Vector2, with conversions both ways between
 * the two. Operators work on values and return new ones; only the compound assignments change the
 * object.
 */
#pragma once
// A small 3D vector of floats (transform positions and scales).
#include <cmath>

#include "engine/core/vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0.f) : x(x), y(y), z(z) {}
  // Implicit, so a Vector2 can be passed where a Vector3 is expected; z becomes 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}

  static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;

  // Drops z, so going to Vector2 and back loses it.
  constexpr Vector2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }

  // Component-wise product and quotient (a zero divisor gives 0 for that component).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Undoes Scale where b is nonzero: (6, 4, 5) by (2, 0, 5) gives (3, 0, 1), and the 4 cannot be
  // recovered.
  static constexpr Vector3 InverseScale(Vector3 a, Vector3 b) {
    return {b.x == 0.f ? 0.f : a.x / b.x, b.y == 0.f ? 0.f : a.y / b.y, b.z == 0.f ? 0.f : a.z / b.z};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: x cross y is (0, 0, 1), while y cross x is (0, 0, -1).
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
