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
  const int height = frame_.height();  // the frame is never empty here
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

  if (!Finite(tx) || !Finite(ty)) return;
  if (rasterizer_.Draw(frame_, sprite.texture(), rect, TexelToPixel{m00, m01, m10, m11, tx, ty}, tint)) ++drawnCount_;
}

std::vector<std::uint8_t> Renderer::EncodePng() const { return PngCodec::Encode(frame_); }

void Renderer::WritePng(const std::filesystem::path& path) const { PngCodec::Write(frame_, path); }

}  // namespace engine
