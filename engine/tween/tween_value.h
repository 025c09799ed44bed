#pragma once
// How the tweens interpolate their value types: unclamped, so that back and elastic eases
// overshoot. Integers round halves to even, as the game's counters expect.
#include <cmath>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/color.h"

namespace engine::tween_value {

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline int Lerp(int a, int b, float t) {
  return static_cast<int>(std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

template <class T>
T Add(T a, T b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class T>
T Sub(T a, T b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
template <class T>
T Times(T a, int n) { return a * static_cast<float>(n); }
inline int Times(int a, int n) { return a * n; }
inline Color Times(Color a, int n) {
  const float f = static_cast<float>(n);
  return {a.r * f, a.g * f, a.b * f, a.a * f};
}

}  // namespace engine::tween_value
