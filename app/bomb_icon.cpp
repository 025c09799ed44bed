#include "app/bomb_icon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/color.h"

namespace {

using engine::Color;

constexpr float kPi = 3.14159265f;

struct Point {
  float x, y;
};

// How much of a pixel a shape covers, from its signed distance in pixels (negative inside).
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

float SegmentDistance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// A layer painted over what is there (straight alpha).
void Over(Color& c, Color layer, float alpha) {
  alpha = std::clamp(alpha, 0.f, 1.f);
  const float out = alpha + c.a * (1.f - alpha);
  if (out <= 0.f) return;
  const float keep = c.a * (1.f - alpha) / out, take = alpha / out;
  c = {c.r * keep + layer.r * take, c.g * keep + layer.g * take, c.b * keep + layer.b * take, out};
}

}  // namespace

engine::Texture BombIcon(int size) {
  engine::Texture texture(size, size);
  const float s = static_cast<float>(size);
  const float r = s * 0.5f - 1.5f;  // room for the anti-aliased edge
  const float rim = std::max(1.5f, s * 0.06f);

  // The body low in the square, its cap up and to the right, the fuse curling back to the
  // spark at the top (clear of the stock badge, which sits at a top corner of the icon).
  const Color body = Color::FromRgb(0x34495E);
  const Point centre{-0.04f * r, -0.15f * r};
  const float radius = 0.74f * r;
  const Point axis{std::cos(kPi / 3.f), std::sin(kPi / 3.f)};
  const Point cap{centre.x + axis.x * radius * 0.95f, centre.y + axis.y * radius * 0.95f};
  const float capLength = 0.14f * radius, capWidth = 0.28f * radius;
  const Color metal = Color::FromRgb(0x90A4AE);
  const Point fuseStart{cap.x + axis.x * capLength, cap.y + axis.y * capLength};
  const Point fuseBend{fuseStart.x + 0.08f * r, fuseStart.y + 0.26f * r};
  const Point spark{fuseStart.x - 0.22f * r, fuseStart.y + 0.25f * r};
  std::array<Point, 17> fuse{};
  for (std::size_t i = 0; i < fuse.size(); ++i) {  // a quadratic curve through the bend
    const float t = static_cast<float>(i) / static_cast<float>(fuse.size() - 1);
    const float u = 1.f - t;
    fuse[i] = {u * u * fuseStart.x + 2.f * u * t * fuseBend.x + t * t * spark.x,
               u * u * fuseStart.y + 2.f * u * t * fuseBend.y + t * t * spark.y};
  }
  const float fuseWidth = std::max(1.5f, 0.05f * r);

  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Point p{static_cast<float>(x) + 0.5f - s * 0.5f, s * 0.5f - (static_cast<float>(y) + 0.5f)};  // y up
      Color c = Color::clear();

      // The fuse, behind the cap: a dark cord with a light core.
      float toFuse = 1e9f;
      for (std::size_t i = 1; i < fuse.size(); ++i) toFuse = std::min(toFuse, SegmentDistance(p, fuse[i - 1], fuse[i]));
      Over(c, Color::FromRgb(0x5D4037), Coverage(toFuse - fuseWidth - 1.f));
      Over(c, Color::FromRgb(0xD7B98E), Coverage(toFuse - fuseWidth * 0.45f));

      // The body: lit from above, a soft sheen at the upper left, the rim, the glint.
      const float dx = p.x - centre.x, dy = p.y - centre.y;
      const float toBody = std::hypot(dx, dy) - radius;
      Color ball = Color::Lerp(body.Lighter(0.3f), body.Lighter(-0.3f), 0.5f - dy / (2.f * radius));
      const float sheen = std::hypot(dx + 0.3f * radius, dy - 0.3f * radius) / radius;
      ball = Color::Lerp(ball, body.Lighter(0.35f), 0.6f * (1.f - SmoothStep(0.f, 0.8f, sheen)));
      ball = Color::Lerp(ball, body.Lighter(-0.5f), SmoothStep(-rim - 1.f, -rim + 1.f, toBody));
      const float gx = (dx + radius * 0.34f) / (radius * 0.26f), gy = (dy - radius * 0.42f) / (radius * 0.14f);
      ball = Color::Lerp(ball, Color::white(), 0.8f * SmoothStep(0.f, 0.35f, std::clamp(1.f - std::hypot(gx, gy), 0.f, 1.f)));
      Over(c, ball, Coverage(toBody));

      // The cap: a short rounded block along the axis, metal lit on its upper side.
      const float along = (p.x - cap.x) * axis.x + (p.y - cap.y) * axis.y;
      const float across = -(p.x - cap.x) * axis.y + (p.y - cap.y) * axis.x;
      const float qx = std::fabs(along) - capLength, qy = std::fabs(across) - capWidth;
      const float corner = 0.3f * capLength;
      const float toCap = std::hypot(std::max(qx + corner, 0.f), std::max(qy + corner, 0.f)) +
                          std::min(std::max(qx + corner, qy + corner), 0.f) - corner;
      Color block = Color::Lerp(metal.Lighter(-0.3f), metal.Lighter(0.3f), 0.5f + across / (2.f * capWidth));
      block = Color::Lerp(block, metal.Lighter(-0.55f), SmoothStep(-2.f, -0.5f, toCap));
      Over(c, block, Coverage(toCap));

      // The spark: eight orange rays round a yellow core with a white heart.
      const float sx = p.x - spark.x, sy = p.y - spark.y;
      const float toSpark = std::hypot(sx, sy);
      const float reach = 0.085f * r + 0.1f * r * std::pow(std::fabs(std::cos(4.f * std::atan2(sy, sx))), 3.f);
      Over(c, Color::FromRgb(0xFF7043), Coverage(toSpark - reach));
      Over(c, Color::FromRgb(0xFFD54F), Coverage(toSpark - 0.09f * r));
      Over(c, Color::white(), Coverage(toSpark - 0.035f * r));

      texture.At(x, y) = c.ToColor32();
    }
  return texture;
}
