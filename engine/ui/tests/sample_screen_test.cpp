#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/render/png_codec.h"
#include "engine/render/renderer.h"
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

}  // namespace
}  // namespace engine
