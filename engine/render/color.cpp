/*
 * Turns float colours into bytes and blends them; Lighter is a Lerp towards white or black that
 * carries the colour's own alpha in the target, so alpha does not move.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
  if (!(v > 0.f)) return 0;  // also NaN
  if (v >= 1.f) return 255;
  // lround takes halves away from zero: 0.5 gives 127.5, stored as 128.
  return static_cast<std::uint8_t>(std::lround(v * 255.f));
}
}  // namespace

Color32 Color::ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

Color Color::Lerp(Color from, Color to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Color::Lighter(float amount) const {
  const Color target = amount >= 0 ? Color(1.f, 1.f, 1.f, a) : Color(0.f, 0.f, 0.f, a);
  return Lerp(*this, target, std::fabs(amount));
}

}  // namespace engine
