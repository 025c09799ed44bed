/*
 * Draws a sprite, or a plain tinted rectangle without one, whole, in nine slices, tiled or partly
 * filled, and tests hits against the sprite's alpha. Draw multiplies the tint once and picks the
 * routine by type; DrawFilled passes radial methods on to DrawRadial. Positions are in local units
 * with y upwards, while texture v runs downwards, so the helpers and the slice and tile code flip
 * v. The sliced and tiled routines dereference the active sprite, so they may run only after Draw
 * has found one.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Turns the sprite's pixel rectangle into texture fractions: 32 pixels at x = 64 of a 256 wide
// texture span u 0.25 to 0.375.
UvRect SpriteUv(const Sprite& s) {
  const float w = static_cast<float>(s.texture().width()), h = static_cast<float>(s.texture().height());
  const RectInt r = s.rect();
  return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.x + r.width) / w,
          static_cast<float>(r.y + r.height) / h};
}

// The texture coordinate of a local point of rect, for uv spread over rect (v down).
Vector2 UvAt(const Rect& rect, const UvRect& uv, Vector2 p) {
  // A rectangle without width or height maps to fraction 0 instead of dividing by zero.
  const float fx = rect.width > 0.f ? (p.x - rect.x) / rect.width : 0.f;
  const float fy = rect.height > 0.f ? (p.y - rect.y) / rect.height : 0.f;
  return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy};
}

// Where a ray from c at angle a leaves rect.
Vector2 Boundary(const Rect& r, Vector2 c, float a) {
  const float dx = std::cos(a), dy = std::sin(a);
  // The ray leaves through the nearest side ahead of it, so the smallest distance wins; the huge
  // start value marks that none was found.
  float t = 1e30f;
  auto consider = [&](float v) {
    // Distances near zero belong to sides that c itself lies on, as when a radial fill starts from
    // a corner or an edge.
    if (v > 1e-5f) t = std::min(t, v);
  };
  // Rays almost parallel to a side skip it, which avoids dividing by a rounding residue of cos or
  // sin.
  if (dx > 1e-7f) consider((r.xMax() - c.x) / dx);
  if (dx < -1e-7f) consider((r.xMin() - c.x) / dx);
  if (dy > 1e-7f) consider((r.yMax() - c.y) / dy);
  if (dy < -1e-7f) consider((r.yMin() - c.y) / dy);
  if (t > 1e29f) return c;
  // The clamp removes rounding errors that would put the point slightly outside.
  return {std::clamp(c.x + t * dx, r.xMin(), r.xMax()), std::clamp(c.y + t * dy, r.yMin(), r.yMax())};
}

}  // namespace

Rect Image::DrawnRect(const Rect& rect) const {
  const Sprite* s = activeSprite();
  if (!preserveAspect || !s || s->rect().height == 0 || rect.height <= 0.f) return rect;
  const float aspect = static_cast<float>(s->rect().width) / static_cast<float>(s->rect().height);
  Rect r = rect;
  // The rectangle is too wide for the sprite, so the width shrinks. A square sprite in 100 by 50
  // becomes 50 wide, and a pivot of 0.5 shifts it right by 25; the pivot decides how the spare
  // space is split.
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x += (rect.width - r.width) * rectTransform().pivot.x;
  } else {
    r.height = rect.width / aspect;
    r.y += (rect.height - r.height) * rectTransform().pivot.y;
  }
  return r;
}

void Image::SetNativeSize() {
  const Sprite* s = activeSprite();
  if (!s) return;
  RectTransform& rt = rectTransform();
  // With both anchors at one point, sizeDelta is the size itself rather than an addition to the
  // anchored span.
  rt.anchorMax = rt.anchorMin;
  rt.sizeDelta = {preferredWidth(), preferredHeight()};
}

float Image::preferredWidth() const {
  const Sprite* s = activeSprite();
  // The floor keeps a zero or negative multiplier from dividing by zero or flipping the size. 64
  // pixels at multiplier 2 give 32 units.
  return s ? static_cast<float>(s->rect().width) / std::max(1e-4f, pixelsPerUnitMultiplier) : 0.f;
}
float Image::preferredHeight() const {
  const Sprite* s = activeSprite();
  return s ? static_cast<float>(s->rect().height) / std::max(1e-4f, pixelsPerUnitMultiplier) : 0.f;
}

void Image::Draw(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color fade) {
  const Color tint = color * fade;
  const Sprite* s = activeSprite();
  if (!s) {
    // The fill still cuts a plain rectangle; the other types need a sprite's pixels and all fall
    // back to one quad.
    if (type == Type::Filled) {
      DrawFilled(list, toTarget, rect, tint);
      return;
    }
    list.AddRect(nullptr, toTarget, rect, UvRect::Full(), tint);
    return;
  }
  // Only Simple and Filled go through DrawnRect, so preserveAspect has no effect on sliced and
  // tiled images.
  switch (type) {
    case Type::Simple: list.AddRect(&s->texture(), toTarget, DrawnRect(rect), SpriteUv(*s), tint); break;
    case Type::Sliced:
      if (border.empty())
        list.AddRect(&s->texture(), toTarget, rect, SpriteUv(*s), tint);
      else
        DrawSliced(list, toTarget, rect, tint);
      break;
    case Type::Tiled: DrawTiled(list, toTarget, rect, tint); break;
    case Type::Filled: DrawFilled(list, toTarget, DrawnRect(rect), tint); break;
  }
}

void Image::DrawSliced(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color tint) const {
  const Sprite& s = *activeSprite();
  const UvRect uv = SpriteUv(s);
  const float tw = static_cast<float>(s.rect().width), th = static_cast<float>(s.rect().height);
  const float k = 1.f / std::max(1e-4f, pixelsPerUnitMultiplier);
  float l = border.left * k, r = border.right * k, b = border.bottom * k, t = border.top * k;
  // Borders wider than the rectangle shrink together.
  if (l + r > rect.width && l + r > 0.f) {
    // Borders of 30 and 10 in a width of 20 give f = 0.5, so they become 15 and 5 and the middle
    // column vanishes.
    const float f = rect.width / (l + r);
    l *= f;
    r *= f;
  }
  if (b + t > rect.height && b + t > 0.f) {
    const float f = rect.height / (b + t);
    b *= f;
    t *= f;
  }
  const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + b, rect.yMax() - t, rect.yMax()};
  const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
  // Texture cuts use the unscaled border, so a shrunken border still shows all its texels, just
  // squeezed.
  const float us[4] = {uv.u0, uv.u0 + du * border.left / tw, uv.u1 - du * border.right / tw, uv.u1};
  // v runs downwards: the bottom row of the sprite is v1.
  const float vs[4] = {uv.v1, uv.v1 - dv * border.bottom / th, uv.v0 + dv * border.top / th, uv.v0};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Skips cells without area, such as those of a zero border.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      // The cell's upper edge, vs[y + 1], goes in as v0 because v runs downwards.
      list.AddRect(&s.texture(), toTarget, Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                   UvRect{us[x], vs[y + 1], us[x + 1], vs[y]}, tint);
    }
}

void Image::DrawTiled(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color tint) const {
  const Sprite& s = *activeSprite();
  const UvRect uv = SpriteUv(s);
  const float w = preferredWidth(), h = preferredHeight();
  if (w <= 0.f || h <= 0.f) return;
  // A tile never gets smaller than a pixel's share of the rectangle (no runaway tile counts).
  const int maxTiles = 4096;
  // Rounded up so that a partial tile fills the rest: 100 units of 40 wide tiles need 3 columns.
  const int nx = static_cast<int>(std::ceil(rect.width / w)), ny = static_cast<int>(std::ceil(rect.height / h));
  // Beyond 4096 tiles the sprite is stretched once over the rectangle instead. The product is
  // taken in long long because two large counts could overflow an int.
  if (nx <= 0 || ny <= 0 || static_cast<long long>(nx) * ny > maxTiles) {
    list.AddRect(&s.texture(), toTarget, rect, uv, tint);
    return;
  }
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x) {
      const float x0 = rect.xMin() + w * static_cast<float>(x), y0 = rect.yMin() + h * static_cast<float>(y);
      // The last row and column stop at the rectangle's edge. In the 100 unit example the third
      // tile runs from 80 to 100, so fu is 0.5 and half the sprite's width shows; a cut row keeps
      // the sprite's bottom part.
      const float x1 = std::min(x0 + w, rect.xMax()), y1 = std::min(y0 + h, rect.yMax());
      const float fu = (x1 - x0) / w, fv = (y1 - y0) / h;
      list.AddRect(&s.texture(), toTarget, Rect::MinMaxRect(x0, y0, x1, y1),
                   UvRect{uv.u0, uv.v1 - (uv.v1 - uv.v0) * fv, uv.u0 + (uv.u1 - uv.u0) * fu, uv.v1}, tint);
    }
}

void Image::DrawFilled(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color tint) const {
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (amount <= 0.f) return;
  if (fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical) {
    DrawRadial(list, toTarget, rect, tint);
    return;
  }
  const Sprite* s = activeSprite();
  const UvRect uv = s ? SpriteUv(*s) : UvRect::Full();
  Rect part = rect;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = rect.width * amount;
    // Origin 1 fills from the far side: a quarter of a 200 wide rectangle at x = 0 is 50 wide and
    // starts at 150. Other values keep the left or bottom edge.
    if (fillOrigin == 1) part.x = rect.xMax() - part.width;
  } else {
    part.height = rect.height * amount;
    if (fillOrigin == 1) part.y = rect.yMax() - part.height;
  }
  if (!s) {
    list.AddRect(nullptr, toTarget, part, UvRect::Full(), tint);
    return;
  }
  // Two triangles with their own texture coordinates: drawn as quads, the rasterizer would
  // round the cut to whole texels.
  const Color32 color = tint.ToColor32();
  const Vector2 corners[4] = {part.min(), {part.xMin(), part.yMax()}, part.max(), {part.xMax(), part.yMin()}};
  DrawVertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 t = toTarget.Apply(corners[i]);
    // Coordinates are taken over the whole rect, not the part, so a partial fill crops the sprite
    // instead of squeezing it.
    const Vector2 q = UvAt(rect, uv, corners[i]);
    vertices[i] = DrawVertex{t.x, t.y, color, q.x, q.y};
  }
  const std::uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
  list.AddTriangles(&s->texture(), vertices, indices);
}

void Image::DrawRadial(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color tint) const {
  const Sprite* s = activeSprite();
  const UvRect uv = s ? SpriteUv(*s) : UvRect::Full();
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  // Wraps any origin into 0 to 3, negatives included: -1 becomes 3 and 5 becomes 1, so the tables
  // below are never indexed out of range.
  const int origin = ((fillOrigin % 4) + 4) % 4;
  Vector2 c;
  float start = 0.f, range = 0.f;  // radians; clockwise sweeps negative
  const float deg = kPi / 180.f;
  switch (fillMethod) {
    case FillMethod::Radial90: {
      const Vector2 corners[4] = {rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
      c = corners[origin];
      // Clockwise from the corner's counter-clockwise edge: bottom-left starts upwards.
      const float cw[4] = {90.f, 0.f, -90.f, 180.f};
      // Both directions cover the same quarter from opposite ends: at the bottom-left, clockwise
      // runs from 90 down to 0 and the other way from 0 up to 90.
      start = (fillClockwise ? cw[origin] : cw[origin] - 90.f) * deg;
      range = 90.f * deg;
      break;
    }
    case FillMethod::Radial180: {
      const Vector2 mids[4] = {{rect.center().x, rect.yMin()}, {rect.xMin(), rect.center().y},
                               {rect.center().x, rect.yMax()}, {rect.xMax(), rect.center().y}};
      c = mids[origin];
      // From the middle of the bottom edge, clockwise starts at 180, to the left, and passes over
      // the top to 0.
      const float cw[4] = {180.f, 90.f, 0.f, -90.f};
      start = (fillClockwise ? cw[origin] : cw[origin] - 180.f) * deg;
      range = 180.f * deg;
      break;
    }
    default: {
      c = rect.center();
      // A full turn starts at the same angle in both directions: origin 0 points down, 1 right, 2
      // up and 3 left.
      const float starts[4] = {-90.f, 0.f, 90.f, 180.f};
      start = starts[origin] * deg;
      range = 360.f * deg;
      break;
    }
  }
  const float sweep = range * amount * (fillClockwise ? -1.f : 1.f);
  // Split the sweep at the angles of the rectangle's corners, where the edge bends.
  std::array<float, 8> cuts{};
  // At most 6 entries are used: the start, four corners and the end. That makes up to 7 vertices
  // and 15 indices, within the arrays; another cut point would need these sizes checked again.
  int n = 0;
  cuts[n++] = 0.f;
  const Vector2 corners[4] = {rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
  for (const Vector2& k : corners) {
    const Vector2 d = k - c;
    // A corner that coincides with the centre, as in Radial90, has no direction to cut at.
    if (d.sqrMagnitude() < 1e-8f) continue;
    float rel = std::atan2(d.y, d.x) - start;
    // Put the corner's angle on the sweep's side, within one turn.
    if (sweep < 0.f) {
      while (rel > 0.f) rel -= 2.f * kPi;
      while (rel <= -2.f * kPi) rel += 2.f * kPi;
      // Strict comparisons leave out corners at either end of the sweep, which would only add
      // triangles without area.
      if (rel > sweep && rel < 0.f) cuts[n++] = rel;
    } else {
      while (rel < 0.f) rel += 2.f * kPi;
      while (rel >= 2.f * kPi) rel -= 2.f * kPi;
      if (rel < sweep && rel > 0.f) cuts[n++] = rel;
    }
  }
  cuts[n++] = sweep;
  // Corners were visited in a fixed order, not by angle, and the fan below needs neighbouring
  // angles next to each other. For a full clockwise turn of a square from the top, the cuts become
  // 0, -45, -135, -225, -315 and -360 degrees.
  for (int i = 1; i < n; ++i)  // a handful of angles, in the sweep's direction
    for (int j = i; j > 0 && (sweep < 0.f ? cuts[j] > cuts[j - 1] : cuts[j] < cuts[j - 1]); --j)
      std::swap(cuts[j], cuts[j - 1]);
  const Color32 color = tint.ToColor32();
  auto vertex = [&](Vector2 p) {
    const Vector2 t = toTarget.Apply(p);
    const Vector2 q = UvAt(rect, uv, p);
    return DrawVertex{t.x, t.y, color, q.x, q.y};
  };
  std::array<DrawVertex, 9> vertices{};
  std::array<std::uint32_t, 21> indices{};
  int vc = 0, ic = 0;
  // Vertex 0 is the centre shared by all triangles; every later cut adds one edge point and joins
  // it to the previous one, so n cuts give n - 1 triangles.
  vertices[vc++] = vertex(c);
  vertices[vc++] = vertex(Boundary(rect, c, start + cuts[0]));
  for (int i = 1; i < n; ++i) {
    vertices[vc++] = vertex(Boundary(rect, c, start + cuts[i]));
    indices[ic++] = 0;
    indices[ic++] = static_cast<std::uint32_t>(vc - 2);
    indices[ic++] = static_cast<std::uint32_t>(vc - 1);
  }
  list.AddTriangles(s ? &s->texture() : nullptr, std::span<const DrawVertex>(vertices.data(), static_cast<std::size_t>(vc)),
                    std::span<const std::uint32_t>(indices.data(), static_cast<std::size_t>(ic)));
}

bool Image::IsRaycastLocationValid(Vector2 local, const Rect& rect) const {
  const Sprite* s = activeSprite();
  // With no threshold or no sprite the whole rectangle is a target, including margins left by
  // preserveAspect.
  if (alphaHitTestMinimumThreshold <= 0.f || !s) return true;
  const Rect drawn = DrawnRect(rect);
  if (!drawn.Contains(local)) return false;
  const Vector2 q = UvAt(drawn, SpriteUv(*s), local);
  const Texture& t = s->texture();
  // Truncation picks the texel holding the point; the clamp covers a coordinate of exactly 1,
  // which would index one past the end.
  const int x = std::clamp(static_cast<int>(q.x * static_cast<float>(t.width())), 0, t.width() - 1);
  const int y = std::clamp(static_cast<int>(q.y * static_cast<float>(t.height())), 0, t.height() - 1);
  // The threshold itself passes: at 0.5 an alpha byte of 128 hits and 127, about 0.498, misses.
  return static_cast<float>(t.At(x, y).a) / 255.f >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
