/*
 * Composes the launcher's picture from textures drawn in code. BuildLauncherArt sets up the camera
 * and sends each sprite through AddSprite. The sprites all lie at z 0, ten units in front of the
 * camera, so the sorting layers decide what covers what. Only the gradient is adjusted afterwards:
 * its FitToCamera rescales and recentres it in LateUpdate.
 */
#include "app/launcher_art.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Drawing layers, back to front (the board's numbering).
constexpr int kBackgroundLayer = 100;
constexpr int kBoardBackgroundLayer = 200;
constexpr int kItemShadowsLayer = 450;
constexpr int kItemsLayer = 500;

constexpr float kPixelsPerUnit = 100.f;
constexpr int kGemPixels = 112;
// In world units: a gem of 112 pixels is 1.12 wide, which leaves 0.18 between neighbours.
constexpr float kGemSpacing = 1.3f;

engine::Ref<engine::SpriteRenderer> AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                              int layer, engine::Vector3 position) {
  auto go = engine::GameObject::Create(name);
  go->transform().localPosition = position;
  auto renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->sortingLayer = layer;
  return renderer;
}

}  // namespace

void FitToCamera::LateUpdate() {
  auto renderer = GetComponent<engine::SpriteRenderer>();
  auto camera = engine::Camera::MainOrAny();
  if (!renderer || !renderer->sprite || !camera) return;
  // orthographicSize is half the view's height: 6.4 gives 12.8 units, and an aspect of 0.5625 then
  // gives a width of 7.2.
  const float viewHeight = 2.f * camera->orthographicSize;
  const float viewWidth = viewHeight * camera->aspect();
  const engine::Vector2 size = renderer->sprite->size();
  // Width and height are scaled separately, so the sprite is stretched to the view rather than
  // cropped.
  transform().localScale = {viewWidth / size.x, viewHeight / size.y, 1.f};
  // The camera's world position goes into a local position, which is right only while this object
  // has no parent.
  const engine::Vector3 eye = camera->transform().position();
  transform().localPosition = {eye.x, eye.y, 0.f};
}

void BuildLauncherArt() {
  auto cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform().localPosition = {0.f, 0.f, -10.f};
  auto camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 6.4f;  // 100 pixels per unit on the 1280-pixel-high default screen
  camera->backgroundColor = engine::Color::FromRgb(0x101A3C);

  auto background = AddSprite("Background",
                              engine::Sprite::Create(engine::TextureGenerators::VerticalGradient(
                                  4, 256, engine::Color::FromRgb(0x3B2A6B), engine::Color::FromRgb(0x0E1A3A))),
                              kBackgroundLayer, {});
  background->gameObject().AddComponent<FitToCamera>();

  // Five spacings make 6.5 units, so the panel is 650 + 20 = 670 pixels or 6.7 units wide. The
  // gems span 6.32 units, which leaves 0.19 at each end.
  const float rowWidth = kGemSpacing * 5.f;
  AddSprite("Board",
            engine::Sprite::Create(engine::TextureGenerators::RoundedRect(
                                       static_cast<int>(rowWidth * kPixelsPerUnit) + 20, 180, 36.f,
                                       engine::Color(1.f, 1.f, 1.f, 0.14f), 1.5f),
                                   {0.5f, 0.5f}, kPixelsPerUnit),
            kBoardBackgroundLayer, {});

  // One shadow sprite serves all five gems, as their shadows differ in position only.
  auto shadow = engine::Sprite::Create(
      engine::TextureGenerators::Disc(kGemPixels, engine::Color(0.02f, 0.f, 0.08f, 0.45f), 28.f), {0.5f, 0.5f},
      kPixelsPerUnit);
  for (int i = 0; i < 5; ++i) {
    // Centres the row on x 0: i from 0 to 4 gives -2.6, -1.3, 0, 1.3 and 2.6. The 5 of the loop,
    // the 2 here and the 5 in rowWidth must match the number of entries in kGemLooks.
    const float x = (static_cast<float>(i) - 2.f) * kGemSpacing;
    const GemLook& look = kGemLooks[i];
    auto gem = engine::Sprite::Create(engine::TextureGenerators::Gem(kGemPixels, look.shape, look.color),
                                      {0.5f, 0.5f}, kPixelsPerUnit);
    gem->name = "Gem " + std::to_string(i + 1);
    AddSprite(gem->name, gem, kItemsLayer, {x, 0.f, 0.f});
    auto gemShadow = AddSprite(gem->name + " Shadow", shadow, kItemShadowsLayer, {x + 0.05f, -0.1f, 0.f});
    gemShadow->transform().localScale = {1.f, 0.9f, 1.f};
  }
}
