// The playable board drawn in software the way a window shows it: each frame redraws only
// the rectangles that changed since the frame read before, over the kept picture. While the
// gems fall into place and settle it must hold exactly the pixels of a full redraw.
#include <gtest/gtest.h>

#include <cstdint>

#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/core/headless_board.h"
#include "round/effects/playable_board_scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log_capture.h"

namespace {

TEST(DirtyRectanglesBoard, a_board_redrawn_in_changed_rectangles_matches_full_redraws_pixel_for_pixel) {
  engine::LogCapture quiet;
  engine::TempDataRoot dataRoot;
  engine::TestWorld world;
  RegisterHeadlessBoardScene();
  RegisterPlayableBoardScene();
  ASSERT_TRUE(engine::SceneManager::LoadScene(kPresentedBoardScene));
  engine::Renderer partial(2), full(2);
  full.SetDirtyRectangles(false);
  int checks = 0;
  // The board filling from above, then standing still.
  for (int frame = 1; frame <= 720; ++frame) {
    world.StepFrames(1);
    partial.Render();
    full.Render();
    // Read every other frame, as a window behind on frames does: the areas add up between.
    if (frame % 2 == 0) partial.frame();
    if (frame % 45 != 0) continue;
    const engine::Texture& kept = partial.frame();
    const engine::Texture& whole = full.frame();
    ASSERT_EQ(kept.width(), whole.width());
    ASSERT_EQ(kept.height(), whole.height());
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        ASSERT_EQ(kept.At(x, y), whole.At(x, y)) << "frame " << frame << " at " << x << "," << y;
    ++checks;
  }
  EXPECT_EQ(checks, 16);
  // Parts of the screen were kept, not drawn again.
  const std::int64_t frame = static_cast<std::int64_t>(full.frame().width()) * full.frame().height();
  EXPECT_GT(partial.rasterizeCount(), full.rasterizeCount());
  EXPECT_LT(partial.rasterizedPixels(), partial.rasterizeCount() * frame);
}

}  // namespace
