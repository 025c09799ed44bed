// The diamond meter on the round screen, in portrait and landscape: shown for a round with a
// diamond kind, and clear of every gem of the board.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/find_objects.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/specials/diamond_meter/diamond_meter_views.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

// The parameter is true for landscape and false for portrait.
struct MeterLayoutTest : ::testing::TestWithParam<bool> {};

TEST_P(MeterLayoutTest, TheShownMeterLiesClearOfTheBoardsGems) {
  const bool landscape = GetParam();
  RoundFixture round;
  // Screen size and saved format are set together and before the load, so that the round screen
  // comes up in the tested format.
  if (landscape) engine::Screen::SetSize(1280, 720);
  else engine::Screen::SetSize(720, 1280);
  using F = ScreenFormatDetectionHelper::ScreenFormat;
  ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(landscape ? F::Landscape : F::Portrait));
  auto load = round.Load(std::make_shared<GameConfigurationModel>(
      GameMode::Normal, std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes::MagicDiamond, true, false));
  ASSERT_TRUE(round.fx->world.StepUntil([&] { return load->IsDone() && round.Playing(); }, 1200));
  round.Play(1.f);

  auto handler = engine::FindObjectOfType<DiamondMeterViewHandler>();
  ASSERT_TRUE(handler);
  ASSERT_TRUE(handler->CurrentActiveView());
  ASSERT_TRUE(handler->CurrentActiveView()->gameObject().activeInHierarchy());
  auto* rect = handler->gameObject().GetComponent<engine::RectTransform>().Get();
  ASSERT_NE(rect, nullptr);
  const auto corners = rect->GetWorldCorners();
  // Started beyond any real coordinate, so the first corner replaces all four; the result is the
  // meter's bounding box in screen pixels.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const auto& corner : corners) {
    // The meter is projected by the UI camera and the gems below by the board camera. Both end in
    // screen pixels, which makes the two comparable.
    const engine::Vector3 p = round.fx->uiCamera->WorldToScreenPoint(corner);
    left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  // Guards the test itself: a collapsed meter, or one above the screen, would be clear of the gems
  // without proving anything.
  ASSERT_GT(right - left, 100.f);
  ASSERT_LT(top, static_cast<float>(engine::Screen::height()));

  // Every gem view of the visible board, as a square of one cell around its centre.
  auto board = engine::FindObjectOfType<BoardView>();
  ASSERT_TRUE(board);
  const auto& camera = *board->boardCamera;
  // Width of one cell in pixels: two board points one unit apart, projected and subtracted.
  const float cell = camera.WorldToScreenPoint(board->transform().TransformPoint({1.f, 0.f, 0.f})).x -
                     camera.WorldToScreenPoint(board->transform().TransformPoint({0.f, 0.f, 0.f})).x;
  ASSERT_GT(cell, 10.f);
  int gems = 0;
  for (const auto& e : Injector::Get<Pool>()->entities) {
    // The grid's top row is not part of the visible board, so its gems may lie behind the meter.
    if (!e || e->type != "Gem" || !e->view || e->gridPosition().y >= Injector::Get<Grid>()->size.y - 1) continue;
    ++gems;
    const engine::Vector3 c = camera.WorldToScreenPoint(e->view->transform().position());
    // Two boxes are apart when one lies wholly to one side of the other; touching edges pass. A
    // gem centred at x = 300 with 80 pixel cells spans 260 to 340 and clears a meter whose left
    // edge is 340 or more.
    const bool apart = c.x + cell / 2 <= left || c.x - cell / 2 >= right || c.y + cell / 2 <= bottom || c.y - cell / 2 >= top;
    EXPECT_TRUE(apart) << "the gem at " << e->gridPosition().x << "," << e->gridPosition().y << " lies under the meter";
  }
  // Without this the loop could skip each entity and still pass.
  EXPECT_GT(gems, 50);
}

INSTANTIATE_TEST_SUITE_P(Formats, MeterLayoutTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
