/*
 * Drives a DevGui through a small panel component, with injected touches and mouse clicks and with
 * real rendering on a 400 by 300 screen. The injector steps the world one frame per action, and
 * the panel repeats its calls in each Update, so clicks can be counted after each gesture. The
 * drawing tests step first and render afterwards, because Emit shows only items added in the
 * current frame.
 */
#include "engine/dev_gui/dev_gui.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/render/png_codec.h"
#include "engine/render/renderer.h"
#include "engine/testing/allocation_counter.h"

namespace {

using engine::Rect;

// An overlay that draws a panel with a button every frame and counts the clicks.
class Panel final : public engine::Component {
 public:
  engine::Ref<engine::DevGui> gui;
  int clicks = 0;
  bool shown = true;
  void Update() override {
    if (!shown) return;
    gui->Box({10, 10, 300, 160}, "A/B tests");
    gui->Label({20, 40, 280, 24}, "Variant: B");
    if (gui->Button({20, 90, 140, 50}, "Reset")) ++clicks;
  }
};

class DevGuiTest : public ::testing::Test {
 protected:
  DevGuiTest() {
    engine::Screen::SetSize(400, 300);
    auto go = engine::GameObject::Create("Overlay");
    gui = go->AddComponent<engine::DevGui>();
    panel = go->AddComponent<Panel>();
    panel->gui = gui;
  }
  // Screen points are from the bottom-left; the panel's rectangles from the top-left.
  static engine::Vector2 Screen(float x, float yFromTop) { return {x, 300.f - yFromTop}; }

  engine::TestWorld world;
  // Built from the world's stepper, so it must be declared after world.
  engine::InputInjector input{world.stepper()};
  engine::Ref<engine::DevGui> gui;
  engine::Ref<Panel> panel;
  engine::Renderer renderer;
};

TEST_F(DevGuiTest, a_button_clicks_when_pressed_and_released_inside) {
  // The button spans x 20 to 160 and y 90 to 140 from the top, so this is its centre.
  input.Tap(Screen(90, 115));
  EXPECT_EQ(panel->clicks, 1);
  input.Click(Screen(30, 100));
  EXPECT_EQ(panel->clicks, 2);

  input.Tap(Screen(200, 115));  // beside it
  input.TouchDown(Screen(90, 115));
  input.TouchMove(Screen(250, 250));  // dragged off before release
  input.TouchUp();
  input.TouchDown(Screen(250, 250));  // dragged on
  input.TouchMove(Screen(90, 115));
  input.TouchUp();
  EXPECT_EQ(panel->clicks, 2);
}

TEST_F(DevGuiTest, draws_what_the_frame_asked_for_and_nothing_once_calls_stop) {
  world.Step();
  renderer.Render();
  const auto& frame = renderer.frame();
  // Red 0.08 at alpha 0.85 over black gives 0.068 * 255, about 17.
  EXPECT_NEAR(frame.GetPixel(300, 20).r, 17, 1);  // inside the box: the dark panel over black
  // Two pixels in from the button's corner, clear of the centred text. Its blue of 0.62 gives
  // about 158; the pressed colour would give only 115 and fail.
  const engine::Color32 button = frame.GetPixel(22, 92);
  EXPECT_GT(button.b, 120);
  int bright = 0;  // the label's letters
  for (int y = 40; y < 64; ++y)
    for (int x = 20; x < 140; ++x) bright += frame.GetPixel(x, y).r > 200;
  EXPECT_GT(bright, 30);
  engine::PngCodec::Write(frame, std::filesystem::temp_directory_path() / "dev_gui_overlay.png");

  panel->shown = false;
  // This step adds no items, so the old list belongs to an earlier frame and Emit returns at once.
  world.Step();
  renderer.Render();
  EXPECT_EQ(renderer.frame().GetPixel(300, 20), (engine::Color32{0, 0, 0, 255}));
}

TEST_F(DevGuiTest, a_steady_overlay_frame_allocates_nothing) {
  // Warm-up frames let the reused buffers reach their size before counting starts.
  for (int i = 0; i < 3; ++i) {
    world.Step();
    renderer.Render();
  }
  const long long before = engine::AllocationCount();
  for (int i = 0; i < 10; ++i) {
    world.Step();
    renderer.Render();
  }
  EXPECT_EQ(engine::AllocationCount() - before, 0);
}

}  // namespace
