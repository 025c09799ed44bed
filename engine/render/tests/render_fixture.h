#pragma once
// A small world for drawing tests: a 40 x 40 screen and a main camera at the origin that
// shows 4 x 4 world units, so one world unit is 10 pixels and pixel (20, 20) is the
// world's origin (frame rows count from the top).
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"

namespace render_test {

inline constexpr engine::Color32 kBackground{10, 20, 30, 255};
inline constexpr engine::Color32 kRed{255, 0, 0, 255};
inline constexpr engine::Color32 kBlue{0, 0, 255, 255};

class RenderFixture {
 public:
  RenderFixture() {
    engine::Screen::SetSize(40, 40);
    auto go = engine::GameObject::Create("Main Camera");
    go->SetTag(engine::Camera::kMainCameraTag);
    camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 2.f;
    camera->backgroundColor = engine::Color::FromColor32(kBackground);
  }

  // A one-unit square (10 x 10 texels at 10 texels per unit) of one colour.
  static std::shared_ptr<engine::Sprite> Square(engine::Color32 color, int texels = 10) {
    auto texture = std::make_shared<engine::Texture>(texels, texels, color);
    texture->filterMode = engine::FilterMode::Point;
    return engine::Sprite::Create(texture, {0.5f, 0.5f}, static_cast<float>(texels));
  }

  engine::Ref<engine::SpriteRenderer> AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                                engine::Vector3 position = {}) {
    auto go = engine::GameObject::Create(name);
    go->transform().localPosition = position;
    auto r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    return r;
  }

  engine::Color32 PixelAfterFrame(int x, int y) {
    world.Step();
    renderer.Render();
    return renderer.frame().GetPixel(x, y);
  }

  engine::TestWorld world;
  engine::Ref<engine::Camera> camera;
  engine::Renderer renderer;
};

}  // namespace render_test
