/*
 * Steps and renders the sample screen at rest and checks that ten such frames leave the allocation
 * count where it was.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/render/renderer.h"
#include "engine/testing/allocation_counter.h"
#include "engine/ui/sample_screen.h"
#include "engine/ui/ui_builder.h"

namespace engine {
namespace {

TEST(UiSteadyFrame, a_frame_where_nothing_changes_allocates_nothing) {
  TestWorld world;
  Screen::SetSize(720, 1280);
  RegisterUiSampleScreen();
  ASSERT_TRUE(SceneManager::LoadScene(kUiSampleScreen));
  Renderer renderer;
  // Five frames run before the count is read, so what the first frames allocate isn't charged to
  // the ten measured ones.
  for (int i = 0; i < 5; ++i) {
    world.Step();
    renderer.Render();
  }
  const long long before = AllocationCount();
  for (int i = 0; i < 10; ++i) {
    world.Step();
    renderer.Render();
  }
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace engine
