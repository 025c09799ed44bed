/*
 * Loads the sample screen into a test world and checks it two ways: a render must give a frame of
 * the screen's size with something drawn and a PNG on disk, and eight named parts must lie inside
 * the screen and clear of one another. Both tests set the screen size and register the screen
 * before LoadScene, then step two frames before they read a result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/render/png_codec.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sample_screen.h"
#include "engine/ui/ui_builder.h"

namespace engine {
namespace {

// Draws the sample screen headless and writes it as ui_sample_screen.png in the test's
// working folder (build-test/engine/ui/) for people to look at.
TEST(SampleScreen, draws_labels_buttons_fills_and_a_clipped_scroll_view_to_png) {
  TestWorld world;
  Screen::SetSize(720, 1280);
  RegisterUiSampleScreen();
  ASSERT_TRUE(SceneManager::LoadScene(kUiSampleScreen));
  world.StepFrames(2);
  Renderer renderer;
  renderer.Render();
  const Texture& frame = renderer.frame();
  ASSERT_EQ(frame.width(), 720);
  ASSERT_EQ(frame.height(), 1280);
  renderer.WritePng("ui_sample_screen.png");
  EXPECT_TRUE(std::filesystem::exists("ui_sample_screen.png"));
  EXPECT_GT(renderer.drawnCount(), 0u);
}

// Each part of the screen stays on screen and clear of the others, in either orientation.
TEST(SampleScreen, parts_fit_the_screen_without_overlapping_in_portrait_and_landscape) {
  const char* parts[] = {"Title", "Arabic", "Body", "Buttons", "Controls", "Fills Title", "Fills", "List"};
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // Made inside the loop, so each orientation starts in its own world and Find can't meet
    // objects of the other pass.
    TestWorld world;
    Screen::SetSize(width, height);
    RegisterUiSampleScreen();
    ASSERT_TRUE(SceneManager::LoadScene(kUiSampleScreen));
    world.StepFrames(2);
    struct Box {
      float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const char* name : parts) {
      Ref<GameObject> object = GameObject::Find(name);
      ASSERT_TRUE(object) << name;
      const auto corners = object->GetComponent<RectTransform>()->GetWorldCorners();
      // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards.
      const Box box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
      // Half a unit of slack absorbs rounding: a left edge at -0.4 passes, one at -0.6 fails.
      EXPECT_GE(box.x0, -0.5f) << name;
      EXPECT_GE(box.y0, -0.5f) << name;
      EXPECT_LE(box.x1, width + 0.5f) << name;
      EXPECT_LE(box.y1, height + 0.5f) << name;
      boxes.push_back(box);
    }
    // Starting j at i + 1 compares each pair once, 28 pairs for eight parts. A part that isn't
    // found ends the test above, so boxes and parts share their indices.
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        // One true term is enough: the boxes are apart if one ends before the other begins along x
        // or y. With a.x1 = 100.4 and b.x0 = 100 the first term holds, with 100.6 it doesn't.
        const bool apart = a.x1 <= b.x0 + 0.5f || b.x1 <= a.x0 + 0.5f || a.y1 <= b.y0 + 0.5f || b.y1 <= a.y0 + 0.5f;
        EXPECT_TRUE(apart) << parts[i] << " overlaps " << parts[j];
      }
  }
}

}  // namespace
}  // namespace engine
