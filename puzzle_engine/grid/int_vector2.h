/*
 * Pairs two 32-bit integers into a cell or step whose integer arithmetic goes through int_math, so
 * sums, products and negations wrap on overflow instead of being undefined. Casts from float
 * vectors are explicit, since they drop the fraction, while conversions to float vectors are
 * implicit and mixed arithmetic yields a float vector. The named constants are declared in the
 * struct and defined after it, and the std::hash specialisation forwards to GetHashCode so that
 * cells can key unordered containers.
 */
#pragma once
// A board cell or step: x to the right, y upward.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/grid/int_math.h"

struct IntVector2 {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr IntVector2() = default;
  constexpr IntVector2(std::int32_t x, std::int32_t y) : x(x), y(y) {}
  // Truncated toward zero.
  explicit IntVector2(engine::Vector2 v) : x(int_math::Truncate(v.x)), y(int_math::Truncate(v.y)) {}
  // Drops z without looking at it.
  explicit IntVector2(engine::Vector3 v) : x(int_math::Truncate(v.x)), y(int_math::Truncate(v.y)) {}

  // The constants are only declared here because the struct is still incomplete at this point; a
  // constexpr member of its own type must be defined after the closing brace.
  static const IntVector2 none;  // no cell
  static const IntVector2 zero;
  static const IntVector2 one;
  static const IntVector2 left;
  static const IntVector2 right;
  static const IntVector2 down;
  static const IntVector2 up;

  constexpr IntVector2 NewWithDeltaX(std::int32_t dx) const { return {int_math::Add(x, dx), y}; }
  constexpr IntVector2 NewWithDeltaY(std::int32_t dy) const { return {x, int_math::Add(y, dy)}; }
  // Exact only while x * x + y * y stays within 2147483647: (46341, 0) already wraps to
  // -2147479015.
  constexpr std::int32_t GetSquaredLength() const { return int_math::Add(int_math::Mul(x, x), int_math::Mul(y, y)); }
  float sqrMagnitude() const { return static_cast<float>(GetSquaredLength()); }
  float magnitude() const { return std::sqrt(static_cast<float>(GetSquaredLength())); }
  constexpr std::int32_t ManhattanDistance(IntVector2 other) const {
    return int_math::Add(int_math::Abs(int_math::Sub(x, other.x)), int_math::Abs(int_math::Sub(y, other.y)));
  }
  // The king-move distance: diagonal neighbours are 1 apart.
  constexpr std::int32_t CrudeDistance(IntVector2 other) const {
    // The larger axis gap wins: from (0, 0) to (3, -4) the gaps are 3 and 4, so the distance is 4.
    std::int32_t dx = int_math::Abs(int_math::Sub(x, other.x));
    std::int32_t dy = int_math::Abs(int_math::Sub(y, other.y));
    return dx > dy ? dx : dy;
  }

  std::string ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
  // True only for an IntVector2 with the same coordinates.
  bool Equals(const std::any& other) const {
    // The pointer form of any_cast gives null for an empty any or another type instead of
    // throwing, so the test below must check v first.
    const auto* v = std::any_cast<IntVector2>(&other);
    return v && *v == *this;
  }
  // Equal cells hash alike, as the hash rests on x and y alone: (1, 2) gives 397 ^ 2 = 399.
  constexpr std::int32_t GetHashCode() const { return int_math::Mul(x, 397) ^ y; }

  operator engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  operator engine::Vector3() const { return {static_cast<float>(x), static_cast<float>(y), 0.f}; }

  friend constexpr bool operator==(IntVector2 a, IntVector2 b) { return a.x == b.x && a.y == b.y; }
  friend constexpr IntVector2 operator+(IntVector2 a, IntVector2 b) {
    return {int_math::Add(a.x, b.x), int_math::Add(a.y, b.y)};
  }
  friend constexpr IntVector2 operator-(IntVector2 a, IntVector2 b) {
    return {int_math::Sub(a.x, b.x), int_math::Sub(a.y, b.y)};
  }
  friend constexpr IntVector2 operator-(IntVector2 a) { return {int_math::Neg(a.x), int_math::Neg(a.y)}; }
  // The dot product, worked out in 32-bit integers and only then made a float.
  friend constexpr float operator*(IntVector2 a, IntVector2 b) {
    return static_cast<float>(int_math::Add(int_math::Mul(a.x, b.x), int_math::Mul(a.y, b.y)));
  }
  friend constexpr IntVector2 operator*(IntVector2 a, std::int32_t k) {
    return {int_math::Mul(a.x, k), int_math::Mul(a.y, k)};
  }
  // A zero k gives (0, 0) instead of undefined behaviour.
  friend constexpr IntVector2 operator/(IntVector2 a, std::int32_t k) {
    return {int_math::Div(a.x, k), int_math::Div(a.y, k)};
  }
  // The coordinate becomes a float before the sum, so one beyond 16777216 may be rounded.
  friend engine::Vector2 operator+(IntVector2 a, engine::Vector2 v) { return {v.x + a.x, v.y + a.y}; }
  friend engine::Vector2 operator+(engine::Vector2 v, IntVector2 a) { return {v.x + a.x, v.y + a.y}; }
  friend engine::Vector2 operator-(IntVector2 a, engine::Vector2 v) { return {a.x - v.x, a.y - v.y}; }
  friend engine::Vector2 operator-(engine::Vector2 v, IntVector2 a) { return {v.x - a.x, v.y - a.y}; }
};

inline constexpr IntVector2 IntVector2::none{INT32_MIN, INT32_MIN};
inline constexpr IntVector2 IntVector2::zero{0, 0};
inline constexpr IntVector2 IntVector2::one{1, 1};
inline constexpr IntVector2 IntVector2::left{-1, 0};
inline constexpr IntVector2 IntVector2::right{1, 0};
inline constexpr IntVector2 IntVector2::down{0, -1};
inline constexpr IntVector2 IntVector2::up{0, 1};

template <>
struct std::hash<IntVector2> {
  // A negative hash converts to a very large size_t, which is well defined and still equal for
  // equal cells.
  std::size_t operator()(IntVector2 v) const noexcept { return static_cast<std::size_t>(v.GetHashCode()); }
};

GAME_TYPE_NAME(IntVector2, "IntVector2")
