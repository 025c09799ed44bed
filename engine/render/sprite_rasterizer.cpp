#include "engine/render/sprite_rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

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

// Weights are those of the right column (wx) and of the lower row (wy), 0..256. Flat
// regions and texel-aligned sampling, the common cases, take the short ways.
[[gnu::always_inline]] inline Lanes Bilinear(Color32 c00, Color32 c10, Color32 c01, Color32 c11, std::uint32_t wx,
                                             std::uint32_t wy) {
  const bool sameColumns = Bits(c00) == Bits(c10) && Bits(c01) == Bits(c11);
  const bool sameRows = Bits(c00) == Bits(c01) && Bits(c10) == Bits(c11);
  if (wy == 0 || sameRows) {
    if (wx == 0 || sameColumns) return Premultiply(c00);
    return Mix(Premultiply(c00), Premultiply(c10), wx);
  }
  if (wx == 0 || sameColumns) return Mix(Premultiply(c00), Premultiply(c01), wy);
  return Mix(Mix(Premultiply(c00), Premultiply(c10), wx), Mix(Premultiply(c01), Premultiply(c11), wx), wy);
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
[[gnu::noinline]] void BlendOverTranslucent(Color32& dst, Lanes s) {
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

// The index range [lo, hi) within [first, last) where inside(i) holds, for an inside test
// that holds on one run of indices; estimate is a close guess that is corrected here.
template <class Inside>
void Span(int first, int last, float estimateLo, float estimateHi, Inside&& inside, int& lo, int& hi) {
  lo = static_cast<int>(std::clamp(std::floor(estimateLo), static_cast<float>(first), static_cast<float>(last)));
  hi = static_cast<int>(std::clamp(std::ceil(estimateHi), static_cast<float>(first), static_cast<float>(last)));
  while (lo > first && inside(lo - 1)) --lo;
  while (lo < hi && !inside(lo)) ++lo;
  while (hi < last && inside(hi)) ++hi;
  while (hi > lo && !inside(hi - 1)) --hi;
}

// Where a + b * (i + 0.5) lies in [0, limit), as a range of i (unbounded when b is 0).
void Solve(float a, float b, float limit, float& lo, float& hi) {
  if (b == 0.f) {
    const bool in = a >= 0.f && a < limit;
    lo = in ? -1e9f : 1e9f;
    hi = in ? 1e9f : -1e9f;
    return;
  }
  const float t0 = (0.f - a) / b - 0.5f;
  const float t1 = (limit - a) / b - 0.5f;
  lo = std::min(t0, t1);
  hi = std::max(t0, t1) + 1.f;
}

}  // namespace

bool SpriteRasterizer::Draw(Texture& frame, const Texture& texture, RectInt rect, const TexelToPixel& m, Color tint) {
  const float det = m.m00 * m.m11 - m.m01 * m.m10;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
  const float i00 = m.m11 / det, i01 = -m.m01 / det, i10 = -m.m10 / det, i11 = m.m00 / det;
  const float rw = static_cast<float>(rect.width), rh = static_cast<float>(rect.height);

  // The frame pixels the four corners enclose, clipped to the frame.
  const float xs[4] = {m.tx, m.tx + m.m00 * rw, m.tx + m.m01 * rh, m.tx + m.m00 * rw + m.m01 * rh};
  const float ys[4] = {m.ty, m.ty + m.m10 * rw, m.ty + m.m11 * rh, m.ty + m.m10 * rw + m.m11 * rh};
  const float fw = static_cast<float>(frame.width()), fh = static_cast<float>(frame.height());
  const int x0 = static_cast<int>(std::clamp(std::floor(std::min({xs[0], xs[1], xs[2], xs[3]})), 0.f, fw));
  const int x1 = static_cast<int>(std::clamp(std::ceil(std::max({xs[0], xs[1], xs[2], xs[3]})), 0.f, fw));
  const int y0 = static_cast<int>(std::clamp(std::floor(std::min({ys[0], ys[1], ys[2], ys[3]})), 0.f, fh));
  const int y1 = static_cast<int>(std::clamp(std::ceil(std::max({ys[0], ys[1], ys[2], ys[3]})), 0.f, fh));
  if (x0 >= x1 || y0 >= y1) return false;

  const float ta = std::clamp(tint.a, 0.f, 1.f);
  auto factor = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 256.f)); };
  Tint tinted{factor(tint.r * ta), factor(tint.g * ta), factor(tint.b * ta), factor(ta), false};
  tinted.identity = tinted.r == 256 && tinted.g == 256 && tinted.b == 256 && tinted.a == 256;
  if (tinted.a == 0) return true;

  const bool bilinear = texture.filterMode == FilterMode::Bilinear;
  const int lastX = rect.width - 1, lastY = rect.height - 1;

  // u and v of the centre of pixel (x, y).
  auto U = [&](int x, int y) {
    return i00 * (static_cast<float>(x) + 0.5f - m.tx) + i01 * (static_cast<float>(y) + 0.5f - m.ty);
  };
  auto V = [&](int x, int y) {
    return i10 * (static_cast<float>(x) + 0.5f - m.tx) + i11 * (static_cast<float>(y) + 0.5f - m.ty);
  };

  if (i01 == 0.f && i10 == 0.f) {
    // Axis-aligned: u follows x alone and v follows y alone.
    float loF, hiF;
    Solve(-i00 * m.tx, i00, rw, loF, hiF);
    int cx0, cx1;
    Span(x0, x1, loF, hiF, [&](int x) { const float u = U(x, 0); return u >= 0.f && u < rw; }, cx0, cx1);
    Solve(-i11 * m.ty, i11, rh, loF, hiF);
    int ry0, ry1;
    Span(y0, y1, loF, hiF, [&](int y) { const float v = V(0, y); return v >= 0.f && v < rh; }, ry0, ry1);
    if (cx0 >= cx1 || ry0 >= ry1) return true;

    columns_.resize(static_cast<std::size_t>(cx1 - cx0));
    for (int x = cx0; x < cx1; ++x) {
      Column& c = columns_[static_cast<std::size_t>(x - cx0)];
      const float u = U(x, 0);
      if (bilinear) {
        const float fu = u - 0.5f;
        const float fl = std::floor(fu);
        int a = static_cast<int>(fl);
        int w = static_cast<int>((fu - fl) * 256.f + 0.5f);
        if (w >= 256) ++a, w = 0;
        c = {rect.x + std::clamp(a, 0, lastX), rect.x + std::clamp(a + 1, 0, lastX), w};
      } else {
        const int a = rect.x + std::clamp(static_cast<int>(u), 0, lastX);
        c = {a, a, 0};
      }
    }
    for (int y = ry0; y < ry1; ++y) {
      const float v = V(0, y);
      int ya, yb, wy;
      if (bilinear) {
        const float fv = v - 0.5f;
        const float fl = std::floor(fv);
        int a = static_cast<int>(fl);
        wy = static_cast<int>((fv - fl) * 256.f + 0.5f);
        if (wy >= 256) ++a, wy = 0;
        ya = rect.y + std::clamp(a, 0, lastY);
        yb = rect.y + std::clamp(a + 1, 0, lastY);
      } else {
        ya = yb = rect.y + std::clamp(static_cast<int>(v), 0, lastY);
        wy = 0;
      }
      const Color32* rowA = &texture.At(0, ya);
      const Color32* rowB = &texture.At(0, yb);
      Color32* out = &frame.At(0, y);
      const Column* column = columns_.data();
      if (!bilinear) {
        for (int x = cx0; x < cx1; ++x, ++column) BlendOver(out[x], Apply(tinted, Premultiply(rowA[column->xa])));
      } else {
        const auto wyu = static_cast<std::uint32_t>(wy);
        for (int x = cx0; x < cx1; ++x, ++column) {
          const Lanes p = Bilinear(rowA[column->xa], rowA[column->xb], rowB[column->xa], rowB[column->xb],
                                   static_cast<std::uint32_t>(column->wx), wyu);
          BlendOver(out[x], Apply(tinted, p));
        }
      }
    }
    return true;
  }

  // Rotated or skewed: the run of inside pixels is found per row, then sampled per pixel.
  auto inside = [&](int x, int y) {
    const float u = U(x, y), v = V(x, y);
    return u >= 0.f && u < rw && v >= 0.f && v < rh;
  };
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - m.ty;
    float uLo, uHi, vLo, vHi;
    Solve(i01 * py - i00 * m.tx, i00, rw, uLo, uHi);
    Solve(i11 * py - i10 * m.tx, i10, rh, vLo, vHi);
    int sx0, sx1;
    Span(x0, x1, std::max(uLo, vLo), std::min(uHi, vHi), [&](int x) { return inside(x, y); }, sx0, sx1);
    Color32* out = &frame.At(0, y);
    for (int x = sx0; x < sx1; ++x) {
      const float u = U(x, y), v = V(x, y);
      Lanes p;
      if (bilinear) {
        const float fu = u - 0.5f, fv = v - 0.5f;
        const float flu = std::floor(fu), flv = std::floor(fv);
        const int a = static_cast<int>(flu), b = static_cast<int>(flv);
        const int xa = rect.x + std::clamp(a, 0, lastX), xb = rect.x + std::clamp(a + 1, 0, lastX);
        const int ya = rect.y + std::clamp(b, 0, lastY), yb = rect.y + std::clamp(b + 1, 0, lastY);
        const auto wx = static_cast<std::uint32_t>(std::min(255.f, (fu - flu) * 256.f + 0.5f));
        const auto wy = static_cast<std::uint32_t>(std::min(255.f, (fv - flv) * 256.f + 0.5f));
        p = Bilinear(texture.At(xa, ya), texture.At(xb, ya), texture.At(xa, yb), texture.At(xb, yb), wx, wy);
      } else {
        p = Premultiply(texture.At(rect.x + std::clamp(static_cast<int>(u), 0, lastX),
                                   rect.y + std::clamp(static_cast<int>(v), 0, lastY)));
      }
      BlendOver(out[x], Apply(tinted, p));
    }
  }
  return true;
}

}  // namespace engine
