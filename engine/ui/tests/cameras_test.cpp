/*
 * Checks how cameras, canvases and sprites share the screen, both for input and for drawing. Most
 * tests place objects whose areas overlap, tap or render at a chosen point, and read the winner
 * from the click log or from a pixel. The camera made here shows 12.8 world units over 1280
 * pixels, so one unit is 100 pixels throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/button.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui_events/event_trigger.h"
#include "engine/ui_events/sprite_raycaster.h"

namespace engine::ui_test {
namespace {

class CamerasTest : public UiFixture {
 protected:
  Camera& MakeCamera(float depth) {
    auto go = GameObject::Create("Camera");
    auto& camera = *go->AddComponent<Camera>();
    camera.orthographicSize = 6.4f;
    camera.depth = depth;
    return camera;
  }
  // Every click appends the name to the fixture's log, so comparing the log checks both who was
  // hit and in what order.
  void Clicks(GameObject& go, const std::string& name) {
    go.AddComponent<EventTrigger>()->Add(EventTriggerType::PointerClick, [this, name](BaseEventData&) {
      log.push_back(name);
    });
  }
};

TEST_F(CamerasTest, camera_canvas_is_hit_through_its_camera_and_an_overlay_goes_over_it) {
  Camera& camera = MakeCamera(0);
  camera.transform().localPosition = {3.f, 2.f, -10.f};  // the canvas follows its camera
  auto go = GameObject::Create("CameraCanvas");
  auto& c = *go->AddComponent<Canvas>();
  c.renderMode = RenderMode::ScreenSpaceCamera;
  c.worldCamera = Ref<Camera>(&camera);
  go->AddComponent<GraphicRaycaster>();
  UiNode cameraRoot(*go);
  Clicks(cameraRoot.Child("Left").Center(200, 200, -200, 0).Image(Color::white()).object(), "camera");
  Clicks(Box("Overlay", {200, 0}, {200, 200}), "overlay");
  // Lies at the same place as the overlay box and is created after it, so a hit on it would show
  // that creation order had beaten the overlay.
  Clicks(cameraRoot.Child("Under").Center(200, 200, 200, 0).Image(Color::white()).object(), "under");

  input.Tap(At({-200, 0}));
  input.Tap(At({200, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"camera", "overlay"}));
  // Its corners are world points in front of the camera that map back to those pixels.
  const auto corners = RectOf(*GameObject::Find("Left")).GetWorldCorners();
  // The screen's centre is (360, 640). Left is centred 200 to the left and is 200 wide, so its
  // lower left corner is at 360 - 200 - 100 = 60 and 640 - 100 = 540.
  EXPECT_NEAR(camera.WorldToScreenPoint(corners[0]).x, 60.f, 0.01f);
  EXPECT_NEAR(camera.WorldToScreenPoint(corners[0]).y, 540.f, 0.01f);
}

TEST_F(CamerasTest, sprites_are_hit_through_their_camera_unless_ui_covers_them) {
  Camera& camera = MakeCamera(-1);
  camera.gameObject().AddComponent<SpriteRaycaster>();
  auto gem = GameObject::Create("Gem");
  gem->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(TextureGenerators::Disc(100, Color::red()));
  gem->AddComponent<SpriteHitArea>();
  Clicks(*gem, "gem");
  input.Tap(At({0, 0}));  // the gem is 1 x 1 unit at the world's centre: 100 px here
  // The gem reaches only 50 pixels from the centre, so 80 misses it.
  input.Tap(At({80, 0}));  // outside it
  EXPECT_EQ(log, std::vector<std::string>{"gem"});
  Box("Panel", {0, 0}, {300, 300});
  input.Tap(At({0, 0}));
  // The panel covers the gem, so this third tap adds nothing and the log keeps its single entry.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(CamerasTest, navigation_keys_reach_the_selected_object_only_while_navigation_is_on) {
  int clicks = 0;
  UiNode ok = UiNode(*canvasObject).Child("Ok").Center(200, 80).Button([&] { ++clicks; });
  system->SetSelectedGameObject(&ok.object());
  input.PressKey(KeyCode::Return);
  EXPECT_EQ(clicks, 1);
  // The selection is left as it was, so the flag alone accounts for the second key press having no
  // effect.
  system->sendNavigationEvents = false;
  input.PressKey(KeyCode::Return);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui_test

namespace engine::ui_test {
namespace {

// The canvas starts on layer 5, between red on 3 and green on 7, then moves to 9. All three cover
// the centre pixel, so its colour tells which is drawn last.
TEST_F(CamerasTest, a_world_space_canvas_sorts_among_sprites_by_its_layer) {
  Camera& camera = MakeCamera(0);
  camera.gameObject().SetTag(Camera::kMainCameraTag);
  // The fixture's own canvas is switched off so that it cannot affect the pixel being read.
  canvasObject->SetActive(false);
  auto sprite = [](Color color, int layer) {
    auto go = GameObject::Create("Sprite");
    auto r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(TextureGenerators::Filled(200, 200, color));
    r->sortingLayer = layer;
  };
  sprite(Color::red(), 3);
  sprite(Color::green(), 7);
  auto go = GameObject::Create("WorldCanvas");
  auto& c = *go->AddComponent<Canvas>();
  c.renderMode = RenderMode::WorldSpace;
  c.sortingLayer = 5;
  // One unit is 100 pixels here, enough to cover the centre.
  RectOf(*go).sizeDelta = {1.f, 1.f};  // one world unit
  UiNode(*go).Child("Label").Stretch().Image(Color::blue());
  Renderer renderer;
  auto centre = [&] {
    // Steps the world before each picture, so the second one is made from a frame that ran after
    // the layer change.
    world.Step();
    renderer.Render();
    return renderer.frame().GetPixel(360, 640);
  };
  // Green on 7 covers the canvas on 5; once the canvas is on 9, its blue covers green.
  EXPECT_EQ(centre(), (Color32{0, 255, 0, 255}));
  c.sortingLayer = 9;
  EXPECT_EQ(centre(), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine::ui_test
