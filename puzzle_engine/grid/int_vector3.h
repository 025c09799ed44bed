/*
 * Holds three 32-bit integers with the same wrapping integer arithmetic as the 2D vector, again by
 * way of int_math. Float vectors come in through explicit truncating casts, and mixed sums and
 * differences give a float Vector3. Constants are declared in the struct and defined below it,
 * once the type is complete.
 */
#pragma once
// An integer 3D vector, for the few 3D cases of the board.
#include <cstdint>
#include <string>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/grid/int_math.h"

struct IntVector3 {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  constexpr IntVector3() = default;
  constexpr IntVector3(std::int32_t x, std::int32_t y, std::int32_t z) : x(x), y(y), z(z) {}
  // Truncated toward zero; from a 2D vector z is 0.
  explicit IntVector3(engine::Vector3 v)
      : x(int_math::Truncate(v.x)), y(int_math::Truncate(v.y)), z(int_math::Truncate(v.z)) {}
  // z is left out of the initialiser list and so keeps its default of 0.
  explicit IntVector3(engine::Vector2 v) : x(int_math::Truncate(v.x)), y(int_math::Truncate(v.y)) {}

  // Shares its value with minValue, so the two compare equal and cannot be told apart.
  static const IntVector3 none;
  static const IntVector3 minValue;
  static const IntVector3 maxValue;
  static const IntVector3 zero;
  static const IntVector3 one;
  static const IntVector3 right;
  static const IntVector3 left;
  static const IntVector3 forward;
  static const IntVector3 back;

  std::string ToString() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
  }

  // Implicit, as all three axes carry over; the 2D conversion below must be asked for because it
  // loses z.
  operator engine::Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
  explicit operator engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  friend constexpr bool operator==(IntVector3 a, IntVector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  // Each axis wraps on its own: maxValue + right gives INT32_MIN in x and leaves y and z at
  // INT32_MAX.
  friend constexpr IntVector3 operator+(IntVector3 a, IntVector3 b) {
    return {int_math::Add(a.x, b.x), int_math::Add(a.y, b.y), int_math::Add(a.z, b.z)};
  }
  friend constexpr IntVector3 operator-(IntVector3 a, IntVector3 b) {
    return {int_math::Sub(a.x, b.x), int_math::Sub(a.y, b.y), int_math::Sub(a.z, b.z)};
  }
  // INT32_MIN has no positive counterpart and stays itself, so -minValue equals minValue.
  friend constexpr IntVector3 operator-(IntVector3 a) {
    return {int_math::Neg(a.x), int_math::Neg(a.y), int_math::Neg(a.z)};
  }
  // Each integer is converted to float before the sum, so large coordinates can lose their low
  // digits.
  friend engine::Vector3 operator+(IntVector3 a, engine::Vector3 v) { return {a.x + v.x, a.y + v.y, a.z + v.z}; }
  friend engine::Vector3 operator+(engine::Vector3 v, IntVector3 a) { return {v.x + a.x, v.y + a.y, v.z + a.z}; }
  friend engine::Vector3 operator-(IntVector3 a, engine::Vector3 v) { return {a.x - v.x, a.y - v.y, a.z - v.z}; }
  friend engine::Vector3 operator-(engine::Vector3 v, IntVector3 a) { return {v.x - a.x, v.y - a.y, v.z - a.z}; }
};

inline constexpr IntVector3 IntVector3::none{INT32_MIN, INT32_MIN, INT32_MIN};
inline constexpr IntVector3 IntVector3::minValue{INT32_MIN, INT32_MIN, INT32_MIN};
inline constexpr IntVector3 IntVector3::maxValue{INT32_MAX, INT32_MAX, INT32_MAX};
inline constexpr IntVector3 IntVector3::zero{0, 0, 0};
inline constexpr IntVector3 IntVector3::one{1, 1, 1};
inline constexpr IntVector3 IntVector3::right{1, 0, 0};
inline constexpr IntVector3 IntVector3::left{-1, 0, 0};
// Depth runs along z, with forward as +1.
inline constexpr IntVector3 IntVector3::forward{0, 0, 1};
inline constexpr IntVector3 IntVector3::back{0, 0, -1};

GAME_TYPE_NAME(IntVector3, "IntVector3")
