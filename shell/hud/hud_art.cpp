/*
 * Draws the HUD's icons in code, without image files. An icon is a list of layers, each a colour
 * and a function that gives the signed distance from a point to a shape's edge, negative inside.
 * Draw picks the layers for an icon, and Paint evaluates them for each pixel and blends them from
 * first to last into a texture. Shapes combine by arithmetic on distances: min joins two, max
 * keeps what they share, and subtracting a number grows one. Nothing is cached, so each call to
 * IconSprite paints again and returns a new sprite.
 */
#include "shell/hud/hud_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/render/texture_generators.h"

namespace HudArt {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Pixels per side of an icon. Half of it, 64, is one unit of the shapes' coordinates.
constexpr int kSize = 128;

// Signed distances in units of the icon's half size (x right, y down, centre at 0).
using Shape = std::function<float(float x, float y)>;

// Zero on the rim. Taking fabs of the result and subtracting w turns the disc into a ring 2w wide.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// hw and hh are half sizes that already include the corner radius r, so r must not exceed the
// smaller of them. For hw 0.1 and r 0.08, a point 0.1 to the right of the centre has qx = 0.1 -
// 0.02 = 0.08, and 0.08 - 0.08 = 0 puts it on the edge.
float Box(float x, float y, float cx, float cy, float hw, float hh, float r = 0.f) {
  const float qx = std::fabs(x - cx) - (hw - r);
  const float qy = std::fabs(y - cy) - (hh - r);
  // The first term measures points outside the inner box, the second those within it; one of the
  // two is always zero.
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// Convex polygon, points in clockwise screen order (y down).
float Polygon(float x, float y, std::initializer_list<std::array<float, 2>> points) {
  // An initializer_list has no index operator, and the loop needs one to reach the next point.
  std::vector<std::array<float, 2>> p(points);
  // Lower than any distance that occurs, so the first edge replaces it.
  float d = -1e9f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    // The modulo joins the last point to the first and closes the outline.
    const auto& b = p[(i + 1) % p.size()];
    const float ex = b[0] - a[0], ey = b[1] - a[1];
    const float len = std::hypot(ex, ey);
    // Outward normal of a clockwise (y down) edge.
    const float nx = ey / len, ny = -ex / len;
    // The largest distance over all edge lines is negative only if the point lies behind every
    // edge, which holds for convex outlines alone. Points listed the other way round would flip
    // the normals, and two equal neighbours would divide by zero.
    d = std::max(d, (x - a[0]) * nx + (y - a[1]) * ny);
  }
  return d;
}

// A line of thickness 2r with round ends. The two end points must differ, since the squared length
// is a divisor.
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
  // Position of the nearest point along the line, 0 at the start and 1 at the end. Without the
  // clamp the line would run on past both ends.
  const float h = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.f, 1.f);
  return std::hypot(px - ex * h, py - ey * h) - r;
}

float Star(float x, float y, float r, float inner) {
  // Five points, one straight up.
  const float angle = std::atan2(x, -y);
  const float sector = 2.f * kPi / 5.f;
  // Folds the full circle into one sector of 72 degrees, giving angles from -36 to 36. fmod keeps
  // the sign of its dividend, so ten sectors are added first to make it positive.
  float a = std::fmod(angle + sector * 10.f, sector) - sector / 2.f;
  const float dist = std::hypot(x, y);
  // Dropping the sign of the sine mirrors the sector onto half of it, so a single edge stands for
  // all ten of the star.
  const float px = dist * std::cos(a), py = dist * std::fabs(std::sin(a));
  // The edge from the tip (r, 0) to the notch (inner * cos, inner * sin) of half a sector.
  const float ax = r, ay = 0.f;
  const float bx = inner * std::cos(sector / 2.f), by = inner * std::sin(sector / 2.f);
  const float ex = bx - ax, ey = by - ay;
  const float len = std::hypot(ex, ey);
  // The cross product divided by the edge's length is the distance to the line through that edge.
  // It is negative on the centre's side: at the centre the product is -r * by.
  const float cross = (px - ax) * ey - (py - ay) * ex;
  return cross / len;
}

float Heart(float x, float y) {
  // Two discs and a point below them.
  const float lobes = std::min(Circle(x, y, -0.38f, -0.28f, 0.44f), Circle(x, y, 0.38f, -0.28f, 0.44f));
  const float point = Polygon(x, y, {{-0.8f, -0.12f}, {0.8f, -0.12f}, {0.f, 0.85f}});
  return std::min(lobes, point);
}

float Gear(float x, float y) {
  const float angle = std::atan2(y, x);
  // The cosine of eight times the angle peaks eight times per turn, which gives eight teeth. They
  // reach 0.86, and the gaps between them 0.68.
  const float teeth = std::cos(angle * 8.f) > 0.35f ? 0.86f : 0.68f;
  const float body = std::hypot(x, y) - teeth;
  // The negated circle cuts the hole. Growing the result by 0.04 therefore also narrows the hole,
  // from 0.28 to 0.24.
  return std::max(body, -Circle(x, y, 0.f, 0.f, 0.28f));
}

// Order in the list matters: a later layer covers the earlier ones.
struct Layer {
  Shape shape;
  engine::Color color;
};

engine::Texture Paint(std::initializer_list<Layer> layers) {
  engine::Texture texture(kSize, kSize);
  const float half = kSize * 0.5f;
  // Edges fade over 1.5 pixels, which is 1.5 / 64 = 0.023 units.
  const float softness = 1.5f / half;
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      // Samples the middle of the pixel, so column 0 lies at -0.992 and column 127 at 0.992,
      // symmetric about the centre.
      const float x = (static_cast<float>(px) + 0.5f - half) / half;
      const float y = (static_cast<float>(py) + 0.5f - half) / half;
      engine::Color out(0.f, 0.f, 0.f, 0.f);
      for (const Layer& layer : layers) {
        // A point exactly on the edge gets half the layer's alpha. Full strength is reached 0.75
        // pixel inside, nothing is left 0.75 pixel outside.
        const float coverage = std::clamp(0.5f - layer.shape(x, y) / softness, 0.f, 1.f) * layer.color.a;
        // Besides saving work, this keeps the division in mix valid: zero coverage on a still
        // transparent pixel would make a zero.
        if (coverage <= 0.f) continue;
        const float a = coverage + out.a * (1.f - coverage);
        // Colours are stored without alpha multiplied in, so the sum is divided by the new alpha.
        // The shine at 0.45 over an opaque layer gives a = 0.45 + 0.55 = 1 and mixes 45 percent of
        // white with 55 percent of what lies below.
        auto mix = [&](float src, float dst) { return (src * coverage + dst * out.a * (1.f - coverage)) / a; };
        out = engine::Color(mix(layer.color.r, out.r), mix(layer.color.g, out.g), mix(layer.color.b, out.b), a);
      }
      texture.At(px, py) = out.ToColor32();
    }
  return texture;
}

engine::Color Hex(std::uint32_t rgb) { return engine::Color::FromRgb(rgb); }

// A new icon needs its own case here; a value without one ends at the single-pixel texture after
// the switch.
engine::Texture Draw(Icon icon) {
  const engine::Color white = engine::Color::white();
  const engine::Color shine(1.f, 1.f, 1.f, 0.45f);
  switch (icon) {
    case Icon::Coin:
      // The lighter disc sits 0.04 higher than the dark one, leaving 0.08 of rim at the top and
      // 0.16 at the bottom. The ring around radius 0.58 runs from 0.53 to 0.63.
      return Paint({{[](float x, float y) { return Circle(x, y, 0, 0, 0.94f); }, Hex(0xC98A12)},
                    {[](float x, float y) { return Circle(x, y, 0, -0.04f, 0.82f); }, Hex(0xFFC928)},
                    {[](float x, float y) { return std::fabs(Circle(x, y, 0, -0.04f, 0.58f)) - 0.05f; }, Hex(0xE0A21A)},
                    {[](float x, float y) { return Box(x, y, 0, -0.04f, 0.1f, 0.32f, 0.08f); }, Hex(0xE0A21A)},
                    {[](float x, float y) { return Circle(x, y, -0.36f, -0.42f, 0.14f); }, shine}});
    case Icon::Gold:
      return Paint({{[](float x, float y) { return Polygon(x, y, {{-0.55f, -0.5f}, {0.55f, -0.5f}, {0.92f, 0.55f}, {-0.92f, 0.55f}}) - 0.04f; },
                     Hex(0xB86E00)},
                    {[](float x, float y) { return Polygon(x, y, {{-0.48f, -0.42f}, {0.48f, -0.42f}, {0.6f, -0.05f}, {-0.6f, -0.05f}}); },
                     Hex(0xFFE082)},
                    {[](float x, float y) { return Polygon(x, y, {{-0.62f, 0.02f}, {0.62f, 0.02f}, {0.8f, 0.47f}, {-0.8f, 0.47f}}); },
                     Hex(0xFFB300)},
                    {[](float x, float y) { return Segment(x, y, -0.32f, -0.3f, -0.1f, -0.3f, 0.05f); }, shine}});
    case Icon::Heart:
      // The first layer is the same heart grown by 0.06 and shows as an outline around the second.
      return Paint({{[](float x, float y) { return Heart(x, y) - 0.06f; }, Hex(0xA61B1B)},
                    {[](float x, float y) { return Heart(x, y * 1.02f); }, Hex(0xEF3B3B)},
                    {[](float x, float y) { return Circle(x, y, -0.42f, -0.36f, 0.14f); }, shine}});
    case Icon::Star:
      // Adding 0.05 to y before the call moves the shape up by 0.05, since y points down.
      return Paint({{[](float x, float y) { return Star(x, y + 0.05f, 0.98f, 0.46f) - 0.03f; }, Hex(0x1565C0)},
                    {[](float x, float y) { return Star(x, y + 0.05f, 0.86f, 0.42f); }, Hex(0x42A5F5)},
                    {[](float x, float y) { return Circle(x, y, -0.12f, -0.3f, 0.1f); }, shine}});
    case Icon::Home:
      return Paint({{[](float x, float y) { return Polygon(x, y, {{0.f, -0.9f}, {0.92f, -0.05f}, {-0.92f, -0.05f}}) - 0.04f; },
                     Hex(0xE55B3C)},
                    {[](float x, float y) { return Box(x, y, 0, 0.38f, 0.62f, 0.46f, 0.06f); }, Hex(0xFFF3E0)},
                    {[](float x, float y) { return Box(x, y, 0, 0.54f, 0.18f, 0.3f, 0.06f); }, Hex(0x8D5A3B)}});
    case Icon::Inbox:
      return Paint({{[](float x, float y) { return Box(x, y, 0, 0.05f, 0.9f, 0.62f, 0.12f); }, Hex(0xFFF3E0)},
                    {[](float x, float y) {
                       // Both strokes end at (0, 0.16) and meet there as the flap of the envelope.
                       return std::min(Segment(x, y, -0.78f, -0.42f, 0.f, 0.16f, 0.07f),
                                       Segment(x, y, 0.78f, -0.42f, 0.f, 0.16f, 0.07f));
                     },
                     Hex(0x5C6BC0)}});
    case Icon::Wheel:
      return Paint({{[](float x, float y) { return Circle(x, y, 0, 0, 0.94f); }, Hex(0x8D5A3B)},
                    {[](float x, float y) {
                       // Shifts the angle to 0 up to 2 pi and counts eighths of a turn. Even
                       // sectors get the disc; the others return 1, far enough outside to paint
                       // nothing. At exactly 2 pi the index is 8, even like the 0 it adjoins.
                       const float a = std::atan2(y, x) + kPi;
                       const bool even = static_cast<int>(a / (kPi / 4.f)) % 2 == 0;
                       return even ? Circle(x, y, 0, 0, 0.8f) : 1.f;
                     },
                     Hex(0xFFCA28)},
                    {[](float x, float y) {
                       // Must use the same split as the layer before it with the answers swapped,
                       // so that the two colours fill the disc between them.
                       const float a = std::atan2(y, x) + kPi;
                       const bool even = static_cast<int>(a / (kPi / 4.f)) % 2 == 0;
                       return even ? 1.f : Circle(x, y, 0, 0, 0.8f);
                     },
                     Hex(0xEF5350)},
                    {[](float x, float y) { return Circle(x, y, 0, 0, 0.18f); }, white}});
    case Icon::Missions:
      return Paint({{[](float x, float y) { return Box(x, y, 0, 0.08f, 0.7f, 0.86f, 0.12f); }, Hex(0x8D5A3B)},
                    {[](float x, float y) { return Box(x, y, 0, 0.12f, 0.58f, 0.72f, 0.06f); }, Hex(0xFFF8E1)},
                    {[](float x, float y) { return Box(x, y, 0, -0.76f, 0.3f, 0.12f, 0.06f); }, Hex(0x9E9E9E)},
                    {[](float x, float y) {
                       // The strokes share the point (-0.08, 0.36), which makes them one tick.
                       return std::min(Segment(x, y, -0.34f, 0.1f, -0.08f, 0.36f, 0.09f),
                                       Segment(x, y, -0.08f, 0.36f, 0.38f, -0.2f, 0.09f));
                     },
                     Hex(0x2E9E4F)}});
    case Icon::Settings:
      return Paint({{[](float x, float y) { return Gear(x, y) - 0.04f; }, Hex(0x455A64)},
                    {[](float x, float y) { return Gear(x, y); }, Hex(0xB0BEC5)}});
    case Icon::Trophy:
      return Paint({{[](float x, float y) {
                       // The max with y - 0.1 cuts off the disc below 0.1 and leaves the bowl. The
                       // stem and foot are joined to it by the min further down.
                       const float cup = std::max(Circle(x, y, 0, -0.35f, 0.62f), y - 0.1f);
                       const float top = Box(x, y, 0, -0.62f, 0.62f, 0.12f);
                       return std::min(std::min(cup, top), std::min(Box(x, y, 0, 0.35f, 0.1f, 0.3f),
                                                                    Box(x, y, 0, 0.72f, 0.42f, 0.12f, 0.05f)));
                     },
                     Hex(0xFFB300)},
                    {[](float x, float y) {
                       // Two rings around radius 0.24, each 0.14 thick, form the handles in the
                       // cup's own colour.
                       return std::min(std::fabs(Circle(x, y, -0.62f, -0.3f, 0.24f)) - 0.07f,
                                       std::fabs(Circle(x, y, 0.62f, -0.3f, 0.24f)) - 0.07f);
                     },
                     Hex(0xFFB300)},
                    {[](float x, float y) { return Box(x, y, -0.24f, -0.34f, 0.07f, 0.22f, 0.05f); }, shine}});
    case Icon::Globe:
      return Paint({{[](float x, float y) { return Circle(x, y, 0, 0, 0.92f); }, Hex(0x1E88E5)},
                    {[](float x, float y) {
                       // The discs reach at most about 0.77 from the centre, inside the globe's
                       // 0.92, so they need no clipping.
                       return std::min(std::min(Circle(x, y, -0.3f, -0.25f, 0.32f), Circle(x, y, 0.38f, 0.3f, 0.28f)),
                                       Circle(x, y, 0.3f, -0.5f, 0.16f));
                     },
                     Hex(0x66BB6A)}});
    case Icon::Shield:
      return Paint({{[](float x, float y) {
                       // The box gives the straight upper part and the circle the round bottom.
                       // The added term pushes the circle away above the middle: at (0, -0.2) it
                       // turns -0.55 into 0.25, so only the box counts there. The next two layers
                       // repeat the shape smaller, and each returns 1 on one side of x = 0 to
                       // colour a half.
                       return std::min(Box(x, y, 0, -0.35f, 0.78f, 0.5f, 0.1f), Circle(x, y, 0, 0.05f, 0.8f) + std::max(0.f, -y) * 4.f);
                     },
                     Hex(0xC62828)},
                    {[](float x, float y) { return x > 0.f ? 1.f : std::min(Box(x, y, 0, -0.35f, 0.66f, 0.4f, 0.08f), Circle(x, y, 0, 0.05f, 0.68f) + std::max(0.f, -y) * 4.f); },
                     Hex(0x1E63C6)},
                    {[](float x, float y) { return x <= 0.f ? 1.f : std::min(Box(x, y, 0, -0.35f, 0.66f, 0.4f, 0.08f), Circle(x, y, 0, 0.05f, 0.68f) + std::max(0.f, -y) * 4.f); },
                     Hex(0xE53935)}});
    case Icon::Plus:
      return Paint({{[](float x, float y) { return Circle(x, y, 0, 0, 0.94f); }, Hex(0x2E9E4F)},
                    {[](float x, float y) {
                       return std::min(Box(x, y, 0, 0, 0.55f, 0.15f, 0.06f), Box(x, y, 0, 0, 0.15f, 0.55f, 0.06f));
                     },
                     white}});
    case Icon::Infinity:
      return Paint({{[](float x, float y) {
                       // The rings reach 0.48 from centres at -0.42 and 0.42, so they overlap
                       // around x = 0 and read as one figure.
                       return std::min(std::fabs(Circle(x, y, -0.42f, 0, 0.36f)), std::fabs(Circle(x, y, 0.42f, 0, 0.36f))) - 0.12f;
                     },
                     white}});
    case Icon::Avatar:
      return Paint({{[](float x, float y) { return Circle(x, y, 0, 0, 0.96f); }, Hex(0xFFF3E0)},
                    {[](float x, float y) { return Circle(x, y, 0, 0, 0.86f); }, Hex(0x9575CD)},
                    {[](float x, float y) {
                       // The shoulders are a disc reaching down to 1.3, so the max trims them to
                       // the inner circle of 0.86. The head lies wholly inside and needs no
                       // trimming.
                       return std::min(Circle(x, y, 0, -0.22f, 0.3f), std::max(Circle(x, y, 0, 0.72f, 0.58f), Circle(x, y, 0, 0, 0.86f)));
                     },
                     Hex(0xFFF3E0)}});
    case Icon::ArrowUp:
      // The head ends at 0.16 after growing and the shaft starts at -0.02, so they overlap without
      // a gap.
      return Paint({{[](float x, float y) { return Polygon(x, y, {{0.f, -0.8f}, {0.8f, 0.1f}, {-0.8f, 0.1f}}) - 0.06f; },
                     Hex(0x2E9E4F)},
                    {[](float x, float y) { return Box(x, y, 0, 0.4f, 0.3f, 0.42f, 0.06f); }, Hex(0x2E9E4F)}});
    case Icon::ArrowDown:
      // The up arrow mirrored. The last two points are listed left before right here, which keeps
      // the clockwise order Polygon needs.
      return Paint({{[](float x, float y) { return Polygon(x, y, {{0.f, 0.8f}, {-0.8f, -0.1f}, {0.8f, -0.1f}}) - 0.06f; },
                     Hex(0xD9534F)},
                    {[](float x, float y) { return Box(x, y, 0, -0.4f, 0.3f, 0.42f, 0.06f); }, Hex(0xD9534F)}});
    case Icon::Event:
      // The notches lie at 0.62 instead of the star icon's 0.46, which makes the points blunter.
      return Paint({{[](float x, float y) { return Star(x, y + 0.05f, 0.98f, 0.62f) - 0.02f; }, Hex(0xAD1457)},
                    {[](float x, float y) { return Star(x, y + 0.05f, 0.86f, 0.56f); }, Hex(0xF06292)},
                    {[](float x, float y) { return Circle(x, y, 0, 0.05f, 0.3f); }, Hex(0xFFF59D)}});
  }
  return engine::Texture(1, 1);
}

}  // namespace

// A caller that needs the same sprite twice, or compares sprites by identity, has to keep the
// returned one.
std::shared_ptr<engine::Sprite> IconSprite(Icon icon) { return engine::Sprite::Create(Draw(icon)); }

// The radius of 32 is half the height, so both ends are half circles with 96 - 64 = 32 of straight
// edge between them.
std::shared_ptr<engine::Sprite> PillSprite() {
  return engine::Sprite::Create(engine::TextureGenerators::RoundedRect(96, 64, 32.f, engine::Color::white(), 1.5f));
}

}  // namespace HudArt
