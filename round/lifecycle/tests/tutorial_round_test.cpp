/*
 * Checks the tutorial's gem pattern and plays the first round through its three lessons. The
 * pattern test reads the colour tables directly. The round test loads through the welcome tutorial
 * command, then takes turns between waiting for the next recorded step and tapping a cell. The
 * recording funnel is the shared record that both the waits and the final order check rely on.
 */
#include <gtest/gtest.h>

#include "engine/input/input_injector.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/model/game_scenario.h"
#include "round/tutorial/tutorial_pattern_model.h"
#include "round/tutorial/tutorial_zeved_view.h"
#include "engine/ui/rect_transform.h"

namespace {

// Keeps the tutorial steps in the order they arrive; the other events are accepted and dropped.
struct RecordingFunnel : IFunnelTracking {
  std::vector<int> taps;
  void Initialize() override {}
  void TrackFeatureOpened(const std::string&) override {}
  void TrackIntroIngameTutorialTap(int step) override { taps.push_back(step); }
  void TrackIntroLogin() override {}
  void TrackIntroWelcomeScreen() override {}
};

struct TutorialRoundTest : ::testing::Test, RoundFixture {
  std::shared_ptr<RecordingFunnel> funnel = std::make_shared<RecordingFunnel>();
  // Runs after the RoundFixture base and the funnel member are built, and before the test body, so
  // commands fetched there find this binding.
  TutorialRoundTest() { fx->context.Injector.Bind<IFunnelTracking>(funnel); }

  // A cell's column and row serve directly as board-local coordinates, so {2, 2} starts as (2, 2,
  // 0) and goes through world space to the screen. The board must already be in the scene, as the
  // result of the search is used unchecked.
  engine::Vector2 ScreenOf(IntVector2 cell) {
    auto board = engine::FindObjectOfType<BoardView>();
    const engine::Vector3 world = board->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
    return board->boardCamera->WorldToScreenPoint(world).xy();
  }
};

TEST(TutorialPatternTest, the_pattern_puts_row_2s_three_blue_gems_under_the_first_lesson_in_both_layouts) {
  for (LayoutSize layout : {LayoutSize::SevenByEight, LayoutSize::NineByTen}) {
    const auto& colours = TutorialPatternModel::GetLevelLayoutForShape(TutorialPatternModel::ShapeName::Tutorial_Phase1, layout);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(colours(x, 2), EntityColor::Blue);
    // The fourth cell must differ, so that the blue run is exactly three long.
    EXPECT_NE(colours(3, 2), EntityColor::Blue);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y)
        EXPECT_EQ(colours(x, y), TutorialPatternModel::shapesAsColors7x8()(x, y)) << x << "," << y;
  }
  EXPECT_THROW(TutorialPatternModel::GetLevelLayoutForShape(TutorialPatternModel::ShapeName::Tutorial_Phase1, LayoutSize::Custom),
               engine::ArgumentOutOfRangeException);
}

TEST_F(TutorialRoundTest, the_first_round_runs_the_three_lessons_on_the_pattern_before_the_intro) {
  player->level = 1;
  auto load = fx->factory.Get<LoadIngameWithWelcomeTutorialAsyncCommand>()->ExecuteAsync();
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  auto flow = Flow();
  engine::InputInjector input(fx->world.stepper());
  // The first step is recorded before any tap is sent, so the record runs one ahead of the taps:
  // two steps after the first tap, three after the second. The third tap adds no step and leads
  // into play.
  ASSERT_TRUE(fx->world.StepUntil([&] { return funnel->taps.size() == 1; }, 600));
  auto grid = Injector::Get<Grid>();
  ASSERT_TRUE(grid->GetItem(1, 2));
  EXPECT_EQ(grid->GetItem(1, 2)->color, EntityColor::Blue);
  fx->world.StepFrames(10);
  EXPECT_FALSE(flow->IsPlaying());
  // The speech bubble stays over the board, whose columns span -0.5 to size - 0.5.
  auto bubble = engine::FindObjectOfType<TutorialZevedView>();
  ASSERT_TRUE(bubble);
  auto board = engine::FindObjectOfType<BoardView>();
  for (const engine::Vector3& corner : bubble->GetComponent<engine::RectTransform>()->GetWorldCorners()) {
    // Corners are brought into board space so they compare in cells: on a board seven columns
    // wide, x may run from -0.5 to 6.5, with a small allowance for float rounding.
    const float x = board->transform().InverseTransformPoint(corner).x;
    EXPECT_GE(x, -0.5f - 1e-3f);
    EXPECT_LE(x, static_cast<float>(grid->size.x) - 0.5f + 1e-3f) << "the bubble reaches past the board's right edge";
  }
  input.Tap(ScreenOf({2, 2}));  // any highlighted cell counts
  ASSERT_TRUE(fx->world.StepUntil([&] { return funnel->taps.size() == 2; }, 600));
  input.Tap(ScreenOf({1, 3}));
  ASSERT_TRUE(fx->world.StepUntil([&] { return funnel->taps.size() == 3; }, 600));
  input.Tap(ScreenOf({0, 1}));
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->IsPlaying(); }, 600));
  EXPECT_EQ(funnel->taps, (std::vector<int>{1, 2, 3}));
  EXPECT_GT(Injector::Get<ScoreSystem>()->Score(), 0);
}

}  // namespace
