#pragma once
// Pixel arithmetic shared by the software rasterizers: premultiplied lanes, bilinear mixing,
// tints and the "over" and additive blends. Internal to engine/render.
#include <bit>
#include <cstdint>

#include "engine/render/color.h"

namespace engine::pixel {

// Pixels travel as two 32-bit words of two 16-bit lanes each, premultiplied 0..255:
// rb = r | b << 16 and ga = g | a << 16, so that one multiply scales two channels.
struct Lanes {
  std::uint32_t rb, ga;
};
constexpr std::uint32_t kLaneMask = 0x00FF00FF;
static_assert(std::endian::native == std::endian::little, "the lanes assume r in the low byte of a Color32");

// Round(x / 255) in each lane, for lanes up to 65025.
[[gnu::always_inline]] inline std::uint32_t Div255Lanes(std::uint32_t x) {
  const std::uint32_t t = x + 0x00800080;
  return ((t + ((t >> 8) & kLaneMask)) >> 8) & kLaneMask;
}

[[gnu::always_inline]] inline std::uint32_t Bits(Color32 c) { return std::bit_cast<std::uint32_t>(c); }

[[gnu::always_inline]] inline Lanes Premultiply(Color32 c) {
  const std::uint32_t v = Bits(c);
  const std::uint32_t rb = v & kLaneMask;
  const std::uint32_t ga = (v >> 8) & kLaneMask;
  const std::uint32_t a = c.a;
  if (a == 255) return {rb, ga};
  return {Div255Lanes(rb * a), (Div255Lanes(ga * a) & 0xFF) | (a << 16)};
}

// (1 - w) p + w q with w in 0..256.
[[gnu::always_inline]] inline Lanes Mix(Lanes p, Lanes q, std::uint32_t w) {
  const std::uint32_t i = 256 - w;
  return {((p.rb * i + q.rb * w + 0x00800080) >> 8) & kLaneMask, ((p.ga * i + q.ga * w + 0x00800080) >> 8) & kLaneMask};
}

// The lanes of a colour that is already premultiplied.
[[gnu::always_inline]] inline Lanes Unpack(Color32 c) {
  const std::uint32_t v = Bits(c);
  return {v & kLaneMask, (v >> 8) & kLaneMask};
}

// v as an int within [lo, hi]; NaN gives lo. Floats beyond an int's range never reach a cast.
inline int ClampToInt(float v, int lo, int hi) {
  if (!(v >= static_cast<float>(lo))) return lo;
  if (!(v <= static_cast<float>(hi))) return hi;
  return static_cast<int>(v);
}

// Premultiplied lanes of a texel: stored straight (Premultiply) or premultiplied (Unpack).
template <bool kPremultiplied>
[[gnu::always_inline]] inline Lanes LanesOf(Color32 c) {
  if constexpr (kPremultiplied)
    return Unpack(c);
  else
    return Premultiply(c);
}

// Weights are those of the right column (wx) and of the lower row (wy), 0..256. Flat
// regions and texel-aligned sampling, the common cases, take the short ways.
template <bool kPremultiplied = false>
[[gnu::always_inline]] inline Lanes Bilinear(Color32 c00, Color32 c10, Color32 c01, Color32 c11, std::uint32_t wx,
                                             std::uint32_t wy) {
  const bool sameColumns = Bits(c00) == Bits(c10) && Bits(c01) == Bits(c11);
  const bool sameRows = Bits(c00) == Bits(c01) && Bits(c10) == Bits(c11);
  auto L = [](Color32 c) { return LanesOf<kPremultiplied>(c); };
  if (wy == 0 || sameRows) {
    if (wx == 0 || sameColumns) return L(c00);
    return Mix(L(c00), L(c10), wx);
  }
  if (wx == 0 || sameColumns) return Mix(L(c00), L(c01), wy);
  return Mix(Mix(L(c00), L(c10), wx), Mix(L(c01), L(c11), wx), wy);
}

// Tint factors in 0..256, premultiplied by the tint's alpha.
struct Tint {
  std::uint32_t r, g, b, a;
  bool identity;
};

[[gnu::always_inline]] inline Lanes Apply(const Tint& t, Lanes p) {
  if (t.identity) return p;
  const std::uint32_t r = ((p.rb & 0xFF) * t.r + 128) >> 8;
  const std::uint32_t b = ((p.rb >> 16) * t.b + 128) >> 8;
  const std::uint32_t g = ((p.ga & 0xFF) * t.g + 128) >> 8;
  const std::uint32_t a = ((p.ga >> 16) * t.a + 128) >> 8;
  return {r | (b << 16), g | (a << 16)};
}

inline std::uint8_t Byte(float v) {
  if (!(v > 0.f)) return 0;
  if (v >= 1.f) return 255;
  return static_cast<std::uint8_t>(v * 255.f + 0.5f);
}

// Over a translucent destination (a frame cleared to a see-through colour); straight alpha out.
[[gnu::noinline]] inline void BlendOverTranslucent(Color32& dst, Lanes s) {
  constexpr float k = 1.f / 255.f;
  const float sa = static_cast<float>(s.ga >> 16) * k;
  const float da = static_cast<float>(dst.a) * k;
  const float outA = sa + da * (1.f - sa);
  if (outA <= 0.f) {
    dst = {};
    return;
  }
  const float dk = da * (1.f - sa) * k;
  auto channel = [&](std::uint32_t sc, std::uint8_t dc) {
    return Byte((static_cast<float>(sc) * k + static_cast<float>(dc) * dk) / outA);
  };
  dst = {channel(s.rb & 0xFF, dst.r), channel(s.ga & 0xFF, dst.g), channel(s.rb >> 16, dst.b), Byte(outA)};
}

[[gnu::always_inline]] inline void BlendOver(Color32& dst, Lanes s) {
  const std::uint32_t sa = s.ga >> 16;
  if (sa == 0) return;
  if (sa == 255) {
    dst = std::bit_cast<Color32>(s.rb | (s.ga << 8));
    return;
  }
  if (dst.a != 255) return BlendOverTranslucent(dst, s);
  const std::uint32_t keep = 255 - sa;
  const std::uint32_t d = Bits(dst);
  const std::uint32_t rb = s.rb + Div255Lanes((d & kLaneMask) * keep);
  const std::uint32_t ga = s.ga + Div255Lanes(((d >> 8) & kLaneMask) * keep);
  dst = std::bit_cast<Color32>(rb | (ga << 8));
}

// Adds the source to the destination, each channel saturating (alpha too).
[[gnu::always_inline]] inline void BlendAdd(Color32& dst, Lanes s) {
  if ((s.ga >> 16) == 0 && (s.rb | (s.ga & 0xFF)) == 0) return;
  const std::uint32_t d = Bits(dst);
  std::uint32_t rb = (d & kLaneMask) + s.rb;
  std::uint32_t ga = ((d >> 8) & kLaneMask) + s.ga;
  // Saturate each 16-bit lane at 255.
  rb |= ((rb & 0x01000100) >> 8) * 0xFF;
  ga |= ((ga & 0x01000100) >> 8) * 0xFF;
  dst = std::bit_cast<Color32>((rb & kLaneMask) | ((ga & kLaneMask) << 8));
}

// Tint factors for a straight-alpha colour.
inline Tint MakeTint(Color tint) {
  const float ta = tint.a > 0.f ? (tint.a < 1.f ? tint.a : 1.f) : 0.f;
  auto factor = [](float v) {
    const float c = v > 0.f ? (v < 1.f ? v : 1.f) : 0.f;
    return static_cast<std::uint32_t>(c * 256.f + 0.5f);
  };
  Tint t{factor(tint.r * ta), factor(tint.g * ta), factor(tint.b * ta), factor(ta), false};
  t.identity = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
  return t;
}

}  // namespace engine::pixel
