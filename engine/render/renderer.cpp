#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

constexpr float kInv255 = 1.f / 255.f;

// A premultiplied colour in 0..1.
struct Premultiplied {
  float r, g, b, a;
};

Premultiplied Premultiply(Color32 c) {
  const float a = static_cast<float>(c.a) * kInv255;
  return {static_cast<float>(c.r) * kInv255 * a, static_cast<float>(c.g) * kInv255 * a,
          static_cast<float>(c.b) * kInv255 * a, a};
}

std::uint8_t ToByte(float v) {
  if (!(v > 0.f)) return 0;
  if (v >= 1.f) return 255;
  return static_cast<std::uint8_t>(v * 255.f + 0.5f);
}

// Source over destination; the destination may itself be translucent.
void BlendOver(Color32& dst, const Premultiplied& src) {
  if (src.a <= 0.f) return;
  if (src.a >= 1.f) {
    dst = {ToByte(src.r), ToByte(src.g), ToByte(src.b), 255};
    return;
  }
  const float keep = 1.f - src.a;
  if (dst.a == 255) {
    dst = {ToByte(src.r + static_cast<float>(dst.r) * kInv255 * keep),
           ToByte(src.g + static_cast<float>(dst.g) * kInv255 * keep),
           ToByte(src.b + static_cast<float>(dst.b) * kInv255 * keep), 255};
    return;
  }
  const Premultiplied d = Premultiply(dst);
  const float outA = src.a + d.a * keep;
  if (outA <= 0.f) {
    dst = {};
    return;
  }
  const float unmul = 1.f / outA;
  dst = {ToByte((src.r + d.r * keep) * unmul), ToByte((src.g + d.g * keep) * unmul),
         ToByte((src.b + d.b * keep) * unmul), ToByte(outA)};
}

// The texel of the sprite's rectangle under (u, v), measured in texels from its top-left.
Premultiplied SampleNearest(const Texture& texture, const RectInt& rect, float u, float v) {
  const int x = std::min(static_cast<int>(u), rect.width - 1);
  const int y = std::min(static_cast<int>(v), rect.height - 1);
  return Premultiply(texture.At(rect.x + x, rect.y + y));
}

// Bilinear in premultiplied space, so transparent texels do not darken the edges; the
// rectangle's border texels repeat, so neighbouring atlas cells never bleed in.
Premultiplied SampleBilinear(const Texture& texture, const RectInt& rect, float u, float v) {
  const float fu = u - 0.5f;
  const float fv = v - 0.5f;
  const float flu = std::floor(fu);
  const float flv = std::floor(fv);
  const float wx = fu - flu;
  const float wy = fv - flv;
  const int x0 = static_cast<int>(flu);
  const int y0 = static_cast<int>(flv);
  const int xa = rect.x + std::clamp(x0, 0, rect.width - 1);
  const int xb = rect.x + std::clamp(x0 + 1, 0, rect.width - 1);
  const int ya = rect.y + std::clamp(y0, 0, rect.height - 1);
  const int yb = rect.y + std::clamp(y0 + 1, 0, rect.height - 1);
  const Premultiplied c00 = Premultiply(texture.At(xa, ya));
  const Premultiplied c10 = Premultiply(texture.At(xb, ya));
  const Premultiplied c01 = Premultiply(texture.At(xa, yb));
  const Premultiplied c11 = Premultiply(texture.At(xb, yb));
  const float w00 = (1.f - wx) * (1.f - wy), w10 = wx * (1.f - wy), w01 = (1.f - wx) * wy, w11 = wx * wy;
  return {c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11, c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11,
          c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11, c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11};
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

Renderer::Renderer() { items_.reserve(256); }

void Renderer::Collect() {
  items_.clear();
  Runtime& world = Runtime::Require();
  const Scene templates = world.templateScene();
  const auto& components = world.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    const auto* renderer = dynamic_cast<const SpriteRenderer*>(c);
    if (!renderer || !renderer->sprite || renderer->gameObject().scene() == templates) continue;
    items_.push_back(DrawItem{renderer->sortingLayer, renderer->sortingOrder, i, renderer});
  }
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

void Renderer::Render() {
  Runtime& world = Runtime::Require();
  frame_.Resize(std::max(0, Screen::width()), std::max(0, Screen::height()));
  renderedFrameCount_ = world.time().frameCount;
  drawnCount_ = 0;

  const Ref<Camera> cameraRef = Camera::MainOrAny();
  const Camera* camera = cameraRef.Get();
  frame_.Fill(camera ? camera->backgroundColor.ToColor32() : Color32{0, 0, 0, 255});
  if (!camera || frame_.empty()) {
    items_.clear();
    return;
  }

  Collect();
  for (const DrawItem& item : items_) Draw(*item.renderer, *camera);
}

void Renderer::Draw(const SpriteRenderer& renderer, const Camera& camera) {
  const Sprite& sprite = *renderer.sprite;
  const Color tint = renderer.color;
  if (!(tint.a > 0.f)) return;

  const int width = frame_.width();
  const int height = frame_.height();
  const float ppuScreen = static_cast<float>(height) / (2.f * camera.orthographicSize);
  if (!(ppuScreen > 0.f) || !Finite(ppuScreen)) return;
  const Vector3 eye = camera.transform().position();

  // Local sprite units to world, as an affine map taken from the transform hierarchy.
  const Transform& t = renderer.transform();
  const Vector3 origin = t.TransformPoint(Vector3::zero());
  const Vector3 axisX = t.TransformPoint({1.f, 0.f, 0.f}) - origin;
  const Vector3 axisY = t.TransformPoint({0.f, 1.f, 0.f}) - origin;

  // Texel (u right, v down from the rectangle's top-left) to frame pixel (x right, y down).
  const RectInt rect = sprite.rect();
  const float rw = static_cast<float>(rect.width);
  const float rh = static_cast<float>(rect.height);
  const float ppu = sprite.pixelsPerUnit();
  const float fx = renderer.flipX ? -1.f : 1.f;
  const float fy = renderer.flipY ? -1.f : 1.f;
  const float dLxDu = fx / ppu;   // local x per texel to the right
  const float dLyDv = -fy / ppu;  // local y per texel downwards
  const float lx0 = fx * (-sprite.pivot().x * rw) / ppu;
  const float ly0 = fy * (rh - sprite.pivot().y * rh) / ppu;

  const float m00 = ppuScreen * axisX.x * dLxDu;   // dX/du
  const float m01 = ppuScreen * axisY.x * dLyDv;   // dX/dv
  const float m10 = -ppuScreen * axisX.y * dLxDu;  // dY/du
  const float m11 = -ppuScreen * axisY.y * dLyDv;  // dY/dv
  const float wx0 = origin.x + axisX.x * lx0 + axisY.x * ly0;
  const float wy0 = origin.y + axisX.y * lx0 + axisY.y * ly0;
  const float tx = (wx0 - eye.x) * ppuScreen + static_cast<float>(width) * 0.5f;
  const float ty = static_cast<float>(height) * 0.5f - (wy0 - eye.y) * ppuScreen;

  const float det = m00 * m11 - m01 * m10;
  if (!Finite(det) || std::fabs(det) < 1e-12f || !Finite(tx) || !Finite(ty)) return;
  const float i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;

  // The frame pixels the sprite's four corners enclose, clipped to the frame.
  const float cornersX[4] = {tx, tx + m00 * rw, tx + m01 * rh, tx + m00 * rw + m01 * rh};
  const float cornersY[4] = {ty, ty + m10 * rw, ty + m11 * rh, ty + m10 * rw + m11 * rh};
  const float minX = std::min({cornersX[0], cornersX[1], cornersX[2], cornersX[3]});
  const float maxX = std::max({cornersX[0], cornersX[1], cornersX[2], cornersX[3]});
  const float minY = std::min({cornersY[0], cornersY[1], cornersY[2], cornersY[3]});
  const float maxY = std::max({cornersY[0], cornersY[1], cornersY[2], cornersY[3]});
  const int x0 = static_cast<int>(std::clamp(std::floor(minX), 0.f, static_cast<float>(width)));
  const int x1 = static_cast<int>(std::clamp(std::ceil(maxX), 0.f, static_cast<float>(width)));
  const int y0 = static_cast<int>(std::clamp(std::floor(minY), 0.f, static_cast<float>(height)));
  const int y1 = static_cast<int>(std::clamp(std::ceil(maxY), 0.f, static_cast<float>(height)));
  if (x0 >= x1 || y0 >= y1) return;
  ++drawnCount_;

  const Texture& texture = sprite.texture();
  const bool bilinear = texture.filterMode == FilterMode::Bilinear;
  const float ta = std::min(tint.a, 1.f);
  const float tr = std::clamp(tint.r, 0.f, 1.f) * ta;
  const float tg = std::clamp(tint.g, 0.f, 1.f) * ta;
  const float tb = std::clamp(tint.b, 0.f, 1.f) * ta;

  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - ty;
    const float px = static_cast<float>(x0) + 0.5f - tx;
    float u = i00 * px + i01 * py;
    float v = i10 * px + i11 * py;
    Color32* row = &frame_.At(0, y);
    for (int x = x0; x < x1; ++x, u += i00, v += i10) {
      if (!(u >= 0.f && u < rw && v >= 0.f && v < rh)) continue;
      const Premultiplied s = bilinear ? SampleBilinear(texture, rect, u, v) : SampleNearest(texture, rect, u, v);
      BlendOver(row[x], Premultiplied{s.r * tr, s.g * tg, s.b * tb, s.a * ta});
    }
  }
}

std::vector<std::uint8_t> Renderer::EncodePng() const { return PngCodec::Encode(frame_); }

void Renderer::WritePng(const std::filesystem::path& path) const { PngCodec::Write(frame_, path); }

}  // namespace engine
