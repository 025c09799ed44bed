/*
 * Paints the wheel's disc, pointer and hub pixel by pixel and returns each as a sprite. For every
 * pixel the code works out a distance to a shape's edge, negative inside, and turns it into
 * coverage as 0.5 minus the distance in pixels, which gives an edge about one pixel soft. Blend
 * then lays a colour over the pixel with that coverage. Pixels start transparent and layers go on
 * from back to front, so the order of the Blend calls decides what stays visible.
 */
#include "meta/wheels/wheel_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace {

using engine::Color32;

struct Palette {
  Color32 light, dark, rim, stud, pointer;
};

// Every type other than the diamond wheel gets the wooden colours.
Palette Of(WheelType wheel) {
  if (wheel == WheelType::DiamondWheel)
    return {Color32(178, 235, 242), Color32(79, 195, 247), Color32(40, 53, 147), Color32(224, 247, 250),
            Color32(255, 64, 129)};
  return {Color32(255, 224, 178), Color32(215, 155, 95), Color32(109, 62, 28), Color32(255, 213, 79),
          Color32(229, 57, 53)};
}

void Blend(Color32& c, Color32 over, float coverage) {
  // Callers pass unbounded values, far above 1 deep inside a shape and below 0 outside it, so the
  // clamp is what makes them usable. With coverage 0.25, a channel of 100 under 200 becomes 125.
  const float a = std::clamp(coverage, 0.f, 1.f);
  if (a <= 0.f) return;
  const float keep = 1.f - a;
  c.r = static_cast<std::uint8_t>(c.r * keep + over.r * a);
  c.g = static_cast<std::uint8_t>(c.g * keep + over.g * a);
  c.b = static_cast<std::uint8_t>(c.b * keep + over.b * a);
  // The larger alpha wins, so a faint layer over a solid one does not make it see-through.
  c.a = static_cast<std::uint8_t>(std::max<float>(c.a, 255.f * a));
}

constexpr float kPi = 3.14159265f;

}  // namespace

namespace WheelArt {

std::shared_ptr<const engine::Sprite> Disc(WheelType wheel, int size) {
  const Palette p = Of(wheel);
  engine::Texture texture(size, size);
  // The disc has radius 1 in these units, so a pixel is 1/128 wide for a size of 256.
  const float half = size / 2.f, pixel = 1.f / half;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const float x = (px + 0.5f - half) / half, y = (half - py - 0.5f) / half;  // y up
      const float r = std::hypot(x, y);
      Color32& c = texture.At(px, py);
      c = Color32(0, 0, 0, 0);
      // Degrees counter-clockwise from the top, shifted so segment s spans its 36 degrees.
      float psi = std::atan2(-x, y) * 180.f / kPi;
      // Adding 720 keeps the argument positive, since fmod keeps the sign of its input and psi
      // runs from -180 to 180.
      float u = std::fmod(-psi - SegmentCentreOffset + 18.f + 720.f, 36.f);  // 0..36 inside a segment
      // An angle of 80 gives floor(80 / 36) = 2, a light slice. Ten slices are an even number, so
      // the colours still alternate where slice 9 meets slice 0.
      const int segment = static_cast<int>(std::floor(std::fmod(-psi - SegmentCentreOffset + 18.f + 720.f, 360.f) / 36.f));
      Color32 face = segment % 2 == 0 ? p.light : p.dark;
      // Lighter towards the middle.
      const float glow = std::clamp(1.f - r, 0.f, 1.f) * 0.35f;
      face = Color32(static_cast<std::uint8_t>(face.r + (255 - face.r) * glow),
                     static_cast<std::uint8_t>(face.g + (255 - face.g) * glow),
                     static_cast<std::uint8_t>(face.b + (255 - face.b) * glow));
      // The rim colour fills the whole disc first and the face then covers it up to 0.88, leaving
      // a ring 0.12 wide.
      Blend(c, p.rim, 0.5f - (r - 1.f) / pixel);
      Blend(c, face, 0.5f - (r - 0.88f) / pixel);
      // Border lines between segments.
      const float edge = std::min(u, 36.f - u) * kPi / 180.f * r;
      if (r < 0.88f) Blend(c, p.rim, (0.5f - (edge - 0.006f) / pixel) * 0.8f);
      // Studs on the rim at each border.
      const float studAngle = (std::round((-psi - SegmentCentreOffset + 18.f) / 36.f) * 36.f + SegmentCentreOffset - 18.f);
      const float sa = -studAngle * kPi / 180.f;
      // Inverts the atan2(-x, y) used for psi. Radius 0.94 is the middle of the ring. Testing the
      // nearest stud is enough, as its radius of 0.035 is far smaller than the gap to the next
      // one.
      const float sx = -std::sin(sa) * 0.94f, sy = std::cos(sa) * 0.94f;
      Blend(c, p.stud, 0.5f - (std::hypot(x - sx, y - sy) - 0.035f) / pixel);
    }
  }
  texture.MarkChanged();
  return engine::Sprite::Create(std::move(texture));
}

std::shared_ptr<const engine::Sprite> Pointer(WheelType wheel, int size) {
  const Palette p = Of(wheel);
  engine::Texture texture(size, size);
  const float s = static_cast<float>(size), pixel = 1.f / s;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const float x = (px + 0.5f) / s - 0.5f, y = (py + 0.5f) / s;  // y down: the tip at the bottom
      Color32& c = texture.At(px, py);
      c = Color32(0, 0, 0, 0);
      // A drop: a disc at the top narrowing to a tip.
      const float width = 0.42f * (1.f - y);
      const float d = std::max(std::abs(x) - width, y - 0.95f);
      const float head = std::hypot(x, y - 0.3f) - 0.28f;
      // The larger of two distances keeps only what lies in both shapes, the smaller one joins
      // them. So d is the narrowing part cut off at 0.95, and the disc is added to it here.
      const float shape = std::min(d, head);
      Blend(c, p.rim, 0.5f - shape / pixel);
      // Adding 0.05 shrinks the shape by that much, which leaves the rim colour as an outline.
      Blend(c, p.pointer, 0.5f - (shape + 0.05f) / pixel);
      Blend(c, Color32(255, 255, 255), 0.5f - (std::hypot(x, y - 0.3f) - 0.08f) / pixel);
    }
  }
  texture.MarkChanged();
  return engine::Sprite::Create(std::move(texture));
}

std::shared_ptr<const engine::Sprite> Hub(WheelType wheel, int size) {
  const Palette p = Of(wheel);
  engine::Texture texture(size, size);
  const float half = size / 2.f, pixel = 1.f / half;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const float x = (px + 0.5f - half) / half, y = (py + 0.5f - half) / half;
      const float r = std::hypot(x, y);
      Color32& c = texture.At(px, py);
      c = Color32(0, 0, 0, 0);
      Blend(c, p.rim, 0.5f - (r - 1.f) / pixel);
      Blend(c, p.stud, 0.5f - (r - 0.7f) / pixel);
      // y runs down here, so the highlight centred at (-0.25, -0.25) sits towards the upper left.
      Blend(c, Color32(255, 255, 255), 0.5f - (std::hypot(x + 0.25f, y + 0.25f) - 0.2f) / pixel);
    }
  texture.MarkChanged();
  return engine::Sprite::Create(std::move(texture));
}

}  // namespace WheelArt
