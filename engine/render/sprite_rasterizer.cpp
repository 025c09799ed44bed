/*
 * Inverts the texel-to-pixel mapping and walks the frame pixels, asking which texel lies under
 * each pixel's centre, so one sprite writes a pixel at most once. The Draw overloads fill in
 * defaults and end in one DrawWith instance, chosen by blend mode and texel format. DrawWith
 * rejects unusable mappings, clips the box around the corners, then takes the axis-aligned path or
 * the general one; both narrow their range with Solve and Span before sampling. The axis-aligned
 * path builds its tables in members, so one rasterizer must not draw on two threads at once.
 */
#include "engine/render/sprite_rasterizer.h"

#include "engine/render/pixel_blend.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

using namespace pixel;

// The index range [lo, hi) within [first, last) where inside(i) holds, for an inside test
// that holds on one run of indices; estimate is a close guess that is corrected here.
template <class Inside>
void Span(int first, int last, float estimateLo, float estimateHi, Inside&& inside, int& lo, int& hi) {
  // Both guesses are rounded outwards, then the loops walk each end to the exact edge by asking
  // inside itself, so rounding in the estimate never decides which pixels are drawn. When no index
  // is inside, hi can end up below lo; callers must take lo >= hi as empty.
  lo = ClampToInt(std::floor(estimateLo), first, last);
  hi = ClampToInt(std::ceil(estimateHi), first, last);
  while (lo > first && inside(lo - 1)) --lo;
  while (lo < hi && !inside(lo)) ++lo;
  while (hi < last && inside(hi)) ++hi;
  while (hi > lo && !inside(hi - 1)) --hi;
}

// Where a + b * (i + 0.5) lies in [0, limit), as a range of i (unbounded when b is 0).
void Solve(float a, float b, float limit, float& lo, float& hi) {
  // With b at 0 the value is the same for every i, as for u along a row under an exact quarter
  // turn. The row is then wholly in or wholly out; the reversed pair for "out" gives Span an empty
  // range.
  if (b == 0.f) {
    const bool in = a >= 0.f && a < limit;
    lo = in ? -1e9f : 1e9f;
    hi = in ? 1e9f : -1e9f;
    return;
  }
  // With a = 0, b = 0.5 and limit = 4 this gives t0 = -0.5 and t1 = 7.5, so lo = -0.5 and hi =
  // 8.5; Span trims that to the pixels 0 to 7. A negative b (a mirrored sprite) swaps t0 and t1,
  // hence the min and max.
  const float t0 = (0.f - a) / b - 0.5f;
  const float t1 = (limit - a) / b - 0.5f;
  lo = std::min(t0, t1);
  hi = std::max(t0, t1) + 1.f;
}

// One colour over n pixels: filled when opaque, else blended with its factors set up once.
template <bool kAdditive>
void BlendRun(Color32* out, int n, Lanes s) {
  if constexpr (kAdditive) {
    for (int i = 0; i < n; ++i) BlendAdd(out[i], s);
  } else {
    // The upper half of ga holds alpha and the lower half green; rb holds blue above red. Shifting
    // ga up by 8 and joining it with rb gives a whole pixel again.
    const std::uint32_t sa = s.ga >> 16;
    if (sa == 0) return;
    if (sa == 255) {
      std::fill(out, out + n, std::bit_cast<Color32>(s.rb | (s.ga << 8)));
      return;
    }
    // Over an opaque pixel the result stays opaque: with sa = 100, keep is 155 and the alpha lane
    // becomes 100 + 155 = 255. Pixels that are not opaque take the slower general blend instead.
    const std::uint32_t keep = 255 - sa;
    for (int i = 0; i < n; ++i) {
      Color32& dst = out[i];
      if (dst.a != 255) {
        BlendOverTranslucent(dst, s);
        continue;
      }
      const std::uint32_t d = Bits(dst);
      dst = std::bit_cast<Color32>((s.rb + Div255Lanes((d & kLaneMask) * keep)) |
                                   ((s.ga + Div255Lanes(((d >> 8) & kLaneMask) * keep)) << 8));
    }
  }
}

}  // namespace

bool SpriteRasterizer::Draw(Texture& frame, const Texture& texture, RectInt rect, const TexelToPixel& m, Color tint) {
  return Draw(frame, texture, rect, m, tint, RectInt{0, 0, frame.width(), frame.height()}, BlendMode::Alpha);
}

bool SpriteRasterizer::Draw(Texture& frame, const Texture& texture, RectInt rect, const TexelToPixel& m, Color tint,
                            RectInt clip, BlendMode blend) {
  return Draw(frame, texture, rect, m, tint, clip, blend, nullptr);
}

bool SpriteRasterizer::Draw(Texture& frame, const Texture& texture, RectInt rect, const TexelToPixel& m, Color tint,
                            RectInt clip, BlendMode blend, const Color32* premultiplied) {
  const bool add = blend == BlendMode::Additive;
  // Blend mode and texel format become template arguments here, so the pixel loops do not test
  // them again. The premultiplied pixels must have the texture's width and row order, because
  // DrawWith indexes them with the texture's stride.
  if (premultiplied) {
    if (add) return DrawWith<true, true>(frame, texture, premultiplied, rect, m, tint, clip);
    return DrawWith<false, true>(frame, texture, premultiplied, rect, m, tint, clip);
  }
  if (add) return DrawWith<true, false>(frame, texture, texture.pixels().data(), rect, m, tint, clip);
  return DrawWith<false, false>(frame, texture, texture.pixels().data(), rect, m, tint, clip);
}

template <bool kAdditive, bool kPremultiplied>
bool SpriteRasterizer::DrawWith(Texture& frame, const Texture& texture, const Color32* texels, RectInt rect,
                                const TexelToPixel& m, Color tint, RectInt clip) {
  const std::ptrdiff_t stride = texture.width();
  auto at = [&](int x, int y) -> const Color32& { return texels[y * stride + x]; };
  auto lanes = [](Color32 c) { return LanesOf<kPremultiplied>(c); };
  const float det = m.m00 * m.m11 - m.m01 * m.m10;
  // A determinant near zero would make the inverse below blow up. The limit applies to the area
  // scale: shrinking both axes to less than a millionth falls under it.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
  // The inverse takes frame pixels back to texels. A sprite drawn at twice its size has m00 = m11
  // = 2, so det = 4 and i00 = i11 = 0.5: one pixel step moves half a texel.
  const float i00 = m.m11 / det, i01 = -m.m01 / det, i10 = -m.m10 / det, i11 = m.m00 / det;
  const float rw = static_cast<float>(rect.width), rh = static_cast<float>(rect.height);

  // The frame pixels the four corners enclose, clipped to the frame.
  const float xs[4] = {m.tx, m.tx + m.m00 * rw, m.tx + m.m01 * rh, m.tx + m.m00 * rw + m.m01 * rh};
  const float ys[4] = {m.ty, m.ty + m.m10 * rw, m.ty + m.m11 * rh, m.ty + m.m10 * rw + m.m11 * rh};
  const float clipX0 = static_cast<float>(std::max(0, clip.x)), clipY0 = static_cast<float>(std::max(0, clip.y));
  const float clipX1 = static_cast<float>(std::min(frame.width(), clip.x + clip.width));
  const float clipY1 = static_cast<float>(std::min(frame.height(), clip.y + clip.height));
  if (!(clipX1 > clipX0) || !(clipY1 > clipY0)) return false;
  // Finite coefficients can still overflow once multiplied by the rectangle's size, so the corners
  // are checked on their own before they are turned into pixel indices.
  for (int k = 0; k < 4; ++k)
    if (!std::isfinite(xs[k]) || !std::isfinite(ys[k])) return false;
  const int x0 = ClampToInt(std::floor(std::min({xs[0], xs[1], xs[2], xs[3]})), static_cast<int>(clipX0), static_cast<int>(clipX1));
  const int x1 = ClampToInt(std::ceil(std::max({xs[0], xs[1], xs[2], xs[3]})), static_cast<int>(clipX0), static_cast<int>(clipX1));
  const int y0 = ClampToInt(std::floor(std::min({ys[0], ys[1], ys[2], ys[3]})), static_cast<int>(clipY0), static_cast<int>(clipY1));
  const int y1 = ClampToInt(std::ceil(std::max({ys[0], ys[1], ys[2], ys[3]})), static_cast<int>(clipY0), static_cast<int>(clipY1));
  if (x0 >= x1 || y0 >= y1) return false;

  const Tint tinted = MakeTint(tint);
  // A fully transparent tint changes no pixel, but the box does overlap the clip area, so the
  // answer is still true.
  if (tinted.a == 0) return true;
  auto blendTo = [](Color32& dst, Lanes p) {
    if constexpr (kAdditive)
      BlendAdd(dst, p);
    else
      BlendOver(dst, p);
  };

  const bool bilinear = texture.filterMode == FilterMode::Bilinear;
  const int lastX = rect.width - 1, lastY = rect.height - 1;

  // u and v of the centre of pixel (x, y).
  auto U = [&](int x, int y) {
    return i00 * (static_cast<float>(x) + 0.5f - m.tx) + i01 * (static_cast<float>(y) + 0.5f - m.ty);
  };
  auto V = [&](int x, int y) {
    return i10 * (static_cast<float>(x) + 0.5f - m.tx) + i11 * (static_cast<float>(y) + 0.5f - m.ty);
  };

  // The test is for exact zeros, so a quarter turn, whose i01 and i10 are not 0, goes through the
  // general path further down.
  if (i01 == 0.f && i10 == 0.f) {
    // Axis-aligned: u follows x alone and v follows y alone.
    float loF, hiF;
    Solve(-i00 * m.tx, i00, rw, loF, hiF);
    int cx0, cx1;
    // The test calls the same U that the sampling below uses, so a column that passes here has u
    // within [0, rw) there too.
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
        // Texel centres lie at half coordinates, hence the shift. For u = 2.25, fu is 1.75, so a =
        // 1 and w = 192: 64/256 of texel 1 and 192/256 of texel 2. Near the edge, u = 0.25 gives a
        // = -1, and both indices clamp to 0, which keeps neighbouring pictures in a shared texture
        // from bleeding in.
        const float fu = u - 0.5f;
        const float fl = std::floor(fu);
        int a = static_cast<int>(fl);
        int w = static_cast<int>((fu - fl) * 256.f + 0.5f);
        // A fraction such as 0.999 rounds up to 256, which is the next texel alone; carrying it
        // over keeps w within 0..255.
        if (w >= 256) ++a, w = 0;
        c = {rect.x + std::clamp(a, 0, lastX), rect.x + std::clamp(a + 1, 0, lastX), w};
      } else {
        // u is not negative here, so the cast rounds down as floor would.
        const int a = rect.x + std::clamp(static_cast<int>(u), 0, lastX);
        c = {a, a, 0};
      }
    }
    if (!bilinear) {
      for (int y = ry0; y < ry1; ++y) {
        const int ya = rect.y + std::clamp(static_cast<int>(V(0, y)), 0, lastY);
        const Color32* row = &at(0, ya);
        Color32* out = &frame.At(0, y);
        const Column* column = columns_.data();
        for (int x = cx0; x < cx1; ++x, ++column) blendTo(out[x], Apply(tinted, lanes(row[column->xa])));
      }
      return true;
    }

    // Bilinear, separably: each output row first mixes the two texel rows it lies between
    // over the texel columns it needs (premultiplied once per texel), then every pixel mixes
    // two neighbours of that row. Rows that fall between the same texel rows at the same
    // weight reuse it.
    int texMin = columns_.front().xa, texMax = columns_.front().xb;
    // A mirrored sprite lists its columns from right to left, so neither end of the table can be
    // assumed to hold the smallest texel.
    for (const Column& c : columns_) texMin = std::min(texMin, c.xa), texMax = std::max(texMax, c.xb);
    const auto span = static_cast<std::size_t>(texMax - texMin + 1);
    mixedRow_.resize(span * 2);
    runs_.resize(span * 2);
    // Each texel takes two entries in mixedRow_, rb then ga, so with texMin = 5 texel column 7
    // becomes offset 4. From here on the columns no longer hold texture positions.
    for (Column& c : columns_) c.xa = 2 * (c.xa - texMin), c.xb = 2 * (c.xb - texMin);  // lane offsets
    int lastA = -1, lastB = -1, lastW = -1;
    bool uniform = false;  // every texel of the mixed row is the same (gradients, flat panels)
    for (int y = ry0; y < ry1; ++y) {
      const float fv = V(0, y) - 0.5f;
      const float fl = std::floor(fv);
      int a = static_cast<int>(fl);
      int wy = static_cast<int>((fv - fl) * 256.f + 0.5f);
      if (wy >= 256) ++a, wy = 0;
      const int ya = rect.y + std::clamp(a, 0, lastY);
      const int yb = rect.y + std::clamp(a + 1, 0, lastY);
      if (ya == yb) wy = 0;
      if (ya != lastA || (wy != 0 && (yb != lastB || wy != lastW))) {
        const Color32* rowA = &at(texMin, ya);
        const Color32* rowB = &at(texMin, yb);
        std::uint32_t* mixed = mixedRow_.data();
        for (std::size_t t = 0; t < span; ++t) {
          Lanes p = lanes(rowA[t]);
          // Equal texels mix to themselves at any weight, so the arithmetic is skipped for them.
          if (wy != 0 && Bits(rowA[t]) != Bits(rowB[t])) p = Mix(p, lanes(rowB[t]), static_cast<std::uint32_t>(wy));
          mixed[2 * t] = p.rb;
          mixed[2 * t + 1] = p.ga;
        }
        // Runs of equal texels (as lane offsets), so that pixels sampling inside one run
        // take its colour without mixing.
        std::size_t runBegin = 0;
        // t goes one past the last texel to close the final run; the t < span test comes first so
        // that nothing is read there. Texels A A B give the pairs (0, 2), (0, 2), (4, 4), stored
        // so that a texel's lane offset also indexes its pair.
        for (std::size_t t = 1; t <= span; ++t) {
          if (t < span && mixed[2 * t] == mixed[2 * t - 2] && mixed[2 * t + 1] == mixed[2 * t - 1]) continue;
          for (std::size_t k = runBegin; k < t; ++k) {
            runs_[2 * k] = static_cast<int>(2 * runBegin);
            runs_[2 * k + 1] = static_cast<int>(2 * (t - 1));
          }
          runBegin = t;
        }
        // The first texel's run reaching the last texel means that the row is a single run.
        uniform = runs_[1] == static_cast<int>(2 * (span - 1));
        lastA = ya, lastB = yb, lastW = wy;
      }
      if (uniform) {
        BlendRun<kAdditive>(&frame.At(cx0, y), cx1 - cx0, Apply(tinted, Lanes{mixedRow_[0], mixedRow_[1]}));
        continue;
      }
      const std::uint32_t* mixed = mixedRow_.data();
      Color32* out = &frame.At(0, y);
      const Column* columns = columns_.data() - cx0;
      const int* runs = runs_.data();
      for (int x = cx0; x < cx1;) {
        // The pixels from x on whose two texels lie in the run of x's first texel.
        const int first = runs[columns[x].xa], last = runs[columns[x].xa + 1];
        int end = x;
        while (end < cx1 && columns[end].xa >= first && columns[end].xa <= last && columns[end].xb >= first &&
               columns[end].xb <= last)
          ++end;
        // From four pixels on, one tinted colour is worked out for the whole stretch and handed to
        // BlendRun; shorter stretches go pixel by pixel.
        if (end - x >= 4) {
          BlendRun<kAdditive>(out + x, end - x, Apply(tinted, Lanes{mixed[first], mixed[first + 1]}));
          x = end;
          continue;
        }
        // When x's own two texels lie in different runs, the search stops at once with end == x.
        // Taking one pixel anyway makes sure that the loop moves on.
        if (end == x) end = x + 1;
        for (; x < end; ++x) {
          const Column& column = columns[x];
          const std::uint32_t* pa = mixed + column.xa;
          Lanes p{pa[0], pa[1]};
          if (column.wx != 0) {
            const std::uint32_t* pb = mixed + column.xb;
            if (pb[0] != pa[0] || pb[1] != pa[1]) p = Mix(p, Lanes{pb[0], pb[1]}, static_cast<std::uint32_t>(column.wx));
          }
          blendTo(out[x], Apply(tinted, p));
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
    // Along one row y is fixed, so u and v are each linear in x: the y term and the translation go
    // into a, and the x coefficient is b.
    Solve(i01 * py - i00 * m.tx, i00, rw, uLo, uHi);
    Solve(i11 * py - i10 * m.tx, i10, rh, vLo, vHi);
    int sx0, sx1;
    // A pixel is inside only when u and v both are, so the estimate is the overlap of the two
    // ranges: the larger start and the smaller end. A row cuts a parallelogram in one run, which
    // is what Span requires.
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
        // The weight is capped at 255 here, not carried to the next texel as in the axis-aligned
        // path: a fraction of 0.999 gives 256.2 and is cut to 255.
        const auto wx = static_cast<std::uint32_t>(std::min(255.f, (fu - flu) * 256.f + 0.5f));
        const auto wy = static_cast<std::uint32_t>(std::min(255.f, (fv - flv) * 256.f + 0.5f));
        p = Bilinear<kPremultiplied>(at(xa, ya), at(xb, ya), at(xa, yb), at(xb, yb), wx, wy);
      } else {
        p = lanes(at(rect.x + std::clamp(static_cast<int>(u), 0, lastX),
                                   rect.y + std::clamp(static_cast<int>(v), 0, lastY)));
      }
      blendTo(out[x], Apply(tinted, p));
    }
  }
  return true;
}

}  // namespace engine
