/*
 * BuildSampleScreen fills the current world with a tagged main camera and a fixed set of sprites,
 * handing nothing back, so a test builds the scene and then renders it. The sprites go through
 * AddSampleSprite, which creates an object, places it and attaches a renderer. Sorting orders 0 to
 * 3 stack background, panel, gems and checker, since they all lie at z 0 and depth can't separate
 * them.
 */
#pragma once
// Test helper: a screen with what the game draws most (a gradient background, a
// translucent rounded panel, bilinear gems scaled, rotated and tinted, a point-filtered
// checker, a flipped sprite), for comparing draw back-ends. The camera shows 10 world units
// across the screen's height.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"

namespace engine::testing {

// Returns the renderer so that the caller can still set scale, rotation, tint or flip.
inline Ref<SpriteRenderer> AddSampleSprite(const std::string& name, std::shared_ptr<Sprite> sprite, int order,
                                           Vector3 position) {
  auto go = GameObject::Create(name);
  go->transform().localPosition = position;
  auto renderer = go->AddComponent<SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->sortingOrder = order;
  return renderer;
}

inline void BuildSampleScreen() {
  auto cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  cameraObject->transform().localPosition = {0.f, 0.f, -10.f};
  auto camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 5.f;
  camera->backgroundColor = Color::FromRgb(0x101A3C);

  // 256 pixels at 25.6 per unit make 10 units, exactly the height the camera shows.
  auto background = AddSampleSprite(
      "Background",
      Sprite::Create(TextureGenerators::VerticalGradient(4, 256, Color::FromRgb(0x3B2A6B), Color::FromRgb(0x0E1A3A)),
                     {0.5f, 0.5f}, 25.6f),
      0, {});
  background->transform().localScale = {1.5f, 1.f, 1.f};
  AddSampleSprite("Panel",
                  Sprite::Create(TextureGenerators::RoundedRect(300, 420, 36.f, Color(1.f, 1.f, 1.f, 0.18f), 1.5f),
                                 {0.5f, 0.5f}, 100.f),
                  1, {0.f, 0.2f, 0.f});
  const GemShape shapes[] = {GemShape::Square, GemShape::Hexagon, GemShape::Diamond, GemShape::Round,
                             GemShape::Triangle};
  const std::uint32_t colours[] = {0xE53935, 0x43A047, 0x1E88E5, 0xFDD835, 0x8E24AA};
  // The gems step right and down while growing: gem 0 sits at (-1.9, 1.2) with scale 0.8, gem 4 at
  // (1.9, -0.6) with scale 1.32. They share order 2.
  for (int i = 0; i < 5; ++i) {
    auto gem = Sprite::Create(TextureGenerators::Gem(96, shapes[i], Color::FromRgb(colours[i])), {0.5f, 0.5f}, 100.f);
    auto r = AddSampleSprite("Gem " + std::to_string(i), gem, 2, {(i - 2) * 0.95f, 1.2f - 0.45f * i, 0.f});
    r->transform().localScale = {0.8f + 0.13f * i, 0.8f + 0.13f * i, 1.f};
    // Rotation, translucent tint and flip each go to a different gem, so a mismatch on one points
    // to one feature.
    if (i == 1) r->transform().localRotation = Quaternion::Euler(0.f, 0.f, 30.f);
    if (i == 3) r->color = Color(1.f, 0.6f, 0.6f, 0.7f);
    if (i == 4) r->flipX = true;
  }
  // Texels with an even x + y are dark, so (0,0) is dark and (1,0) light. At 8 pixels per unit the
  // board is one unit wide, and point filtering keeps its enlarged squares hard-edged.
  auto checker = std::make_shared<Texture>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      checker->SetPixel(x, y, ((x + y) & 1) ? Color32{240, 240, 240, 255} : Color32{30, 30, 30, 255});
  checker->filterMode = FilterMode::Point;
  AddSampleSprite("Checker", Sprite::Create(checker, {0.5f, 0.5f}, 8.f), 3, {0.f, -3.2f, 0.f});
}

}  // namespace engine::testing
