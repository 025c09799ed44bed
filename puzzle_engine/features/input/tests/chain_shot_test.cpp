// The chain rule on the presented board: a chain mid-drag with its link indicators, in
// portrait and landscape. With GAME_FEATURE_SHOTS=<folder> the frames are written there
// (chain_mid_drag_portrait.png, chain_mid_drag_landscape.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/input/linker.h"
#include "puzzle_engine/features/testing/presented_library_board.h"

// Pairs of a feature type and a name for it, expanded by GAME_FEATURE_LIST below. Linker is the
// one input rule of this folder in the list, so no tap or swap rule competes for the drag.
#define SHOT_GAME(X) X(Gem, gem) X(Spawner, spawner) X(ResourcesLoader, resourcesLoader) X(Linker, linker)
GAME_FEATURE_LIST(ShotGameFeatures, SHOT_GAME)
class ShotGame : public LibraryEvents<ShotGameFeatures> {};
GAME_TYPE_NAME(ShotGame, "ShotGame")

namespace {

constexpr float kFrame = 1.f / 64.f;

// Colour 1 only on the diagonal from the bottom left, (0,0) to (3,3), for the chain.
std::shared_ptr<Level> ShotLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  std::vector<std::string> rows;
  // Rows are listed from the top down, so y counts backwards and the row y = 0 goes in last.
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      // Off the diagonal the formula gives 2 to 5, so colour 1 can't turn up there: (1,0) gives 4
      // and (0,1) gives 5.
      const int colour = x == y && x < 4 ? 1 : (x * 2 + y * 3) % 4 + 2;
      // The bar goes before each cell but the first: the row y = 0 starts "o1|o4|o2|o4".
      row += (x ? "|o" : "o") + std::to_string(colour);
    }
    rows.push_back(row);
  }
  level->items = rows;
  return level;
}

class ChainShot : public ::testing::TestWithParam<bool> {};

TEST_P(ChainShot, a_chain_mid_drag_shows_its_links) {
  const bool portrait = GetParam();
  PresentedLibraryBoard board(portrait);
  ASSERT_TRUE(board.Start<ShotGame>(ShotLevel));
  auto linker = Injector::Get<Linker>();
  board.input.TouchDown(board.ScreenOf({0, 0}));
  for (int i = 1; i < 4; ++i) {
    // For i = 1 the point is (0.5, 0.5), about 0.71 from the centre of whichever cell it rounds
    // to, so the chain must stay as it is.
    board.input.TouchMove(board.ScreenOf({i - 0.5f, i - 0.5f}));  // between cells: outside the radius
    board.input.TouchMove(board.ScreenOf({static_cast<float>(i), static_cast<float>(i)}));
  }
  board.world.StepFrames(2);
  ASSERT_EQ(linker->chain.size(), 4u);
  ASSERT_TRUE(linker->indicatorView);
  ASSERT_EQ(linker->indicatorView->indicators.size(), 3u);
  EXPECT_TRUE(linker->indicatorView->indicatorBlueprint) << "the generated indicator";
  // Each link goes one cell right and one up, and atan2(1, 1) is 45 degrees.
  for (const auto& indicator : linker->indicatorView->indicators)
    EXPECT_NEAR(indicator->transform().localRotation.eulerAngles().z, 45.f, 1e-3);
  board.Shot(std::string("chain_mid_drag_") + (portrait ? "portrait" : "landscape"));
  // The frame has to be taken before this: the release clears the chain and its links.
  board.input.TouchUp();
  board.world.StepFrames(2);
  EXPECT_TRUE(linker->chain.empty());
  EXPECT_TRUE(linker->indicatorView->indicators.empty());
}

// Names the two runs by orientation instead of by number; true is portrait.
INSTANTIATE_TEST_SUITE_P(Orientations, ChainShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
