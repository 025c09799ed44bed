#pragma once
// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Used to take local
// rectangles (sprites, UI rectangles, glyph quads) to target pixels in one step.
#include <cmath>

#include "engine/core/vector2.h"

namespace engine {

struct Affine2D {
  float a = 1.f, b = 0.f;  // image of the x axis
  float c = 0.f, d = 1.f;  // image of the y axis
  float tx = 0.f, ty = 0.f;

  static constexpr Affine2D Identity() { return {}; }
  static constexpr Affine2D Translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
  static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this after inner: (this * inner)(p) = this(inner(p)).
  constexpr Affine2D operator*(const Affine2D& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  constexpr float determinant() const { return a * d - b * c; }
  // Identity when the map is not invertible.
  Affine2D Inverse() const {
    const float det = determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-20f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Whether the x and y axes stay parallel to the target's axes (no rotation or skew).
  constexpr bool axisAligned() const { return b == 0.f && c == 0.f; }
  bool finite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
           std::isfinite(ty);
  }
  constexpr bool operator==(const Affine2D&) const = default;
};

}  // namespace engine
