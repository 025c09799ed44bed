/*
 * Fills a scene with 80 gems that never rest, under an orthographic camera. The scene builder
 * makes five sprites, shares them among the gem objects and gives each object a GemBob, which
 * stores its resting place in Start and moves around it in Update.
 */
#include "app/board_demo_scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/launcher_art.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 10;
constexpr int kGemPixels = 64;
constexpr float kPixelsPerUnit = 100.f;
constexpr float kCell = 0.72f;

}  // namespace

void GemBob::Start() { rest_ = transform().localPosition; }

// Position is computed from rest_ and not from the last frame, so errors don't add up. The gem
// moves 0.06 units either way and scales between 0.92 and 1.08.
void GemBob::Update() {
  const float t = engine::Time::time() * 3.f + phase_;
  transform().localPosition = {rest_.x, rest_.y + 0.06f * std::sin(t), rest_.z};
  const float pulse = 1.f + 0.08f * std::sin(t * 1.7f);
  transform().localScale = {pulse, pulse, 1.f};
}

void RegisterBoardDemoScene() {
  engine::SceneManager::RegisterScene(kBoardDemoScene, [](engine::Scene) {
    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().localPosition = {0.f, 0.f, -10.f};
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = engine::Color::FromRgb(0x101A3C);

    std::shared_ptr<engine::Sprite> gems[5];
    for (int i = 0; i < 5; ++i)
      gems[i] = engine::Sprite::Create(engine::TextureGenerators::Gem(kGemPixels, kGemLooks[i].shape, kGemLooks[i].color),
                                       {0.5f, 0.5f}, kPixelsPerUnit);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        auto go = engine::GameObject::Create("Gem " + std::to_string(row) + "," + std::to_string(column));
        // Centres the grid on the origin: columns run from -3.5 * 0.72 = -2.52 to 2.52, rows from
        // -3.24 to 3.24.
        go->transform().localPosition = {(static_cast<float>(column) - (kColumns - 1) / 2.f) * kCell,
                                         (static_cast<float>(row) - (kRows - 1) / 2.f) * kCell, 0.f};
        auto renderer = go->AddComponent<engine::SpriteRenderer>();
        // A step right adds 1 and a step up adds 3, modulo 5, so direct neighbours never share a
        // sprite.
        renderer->sprite = gems[(row * 3 + column) % 5];
        renderer->sortingLayer = 500;
        go->AddComponent<GemBob>(static_cast<float>(row * kColumns + column) * 0.37f);
      }
    }
  });
}
