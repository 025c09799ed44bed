/*
 * Tests what the score views display and how the handler chooses between them, inside a small
 * TestWorld. Components are created and wired first, then a world step runs their start callbacks,
 * and later steps advance the counting animation. SetScore changes the shown number directly,
 * while UpdateScore lets most views count towards the new total. The tests read shownScore() for
 * the number and the label's text for its formatting.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "engine/ui/image.h"
#include "round/score/score_view_handler.h"
#include "round/score/score_views.h"

namespace {

// Builds a view with its label on the same object, optionally under a parent. The label is
// assigned before the caller's first world step, because a view that starts without one raises an
// error.
template <class View>
engine::Ref<View> MakeView(const char* name, engine::Transform* parent = nullptr) {
  auto go = engine::GameObject::Create(name);
  if (parent) go->transform().SetParent(parent);
  auto view = go->AddComponent<View>();
  view->_scoreText = go->AddComponent<engine::Label>();
  return view;
}

// The default view clamps to 0.._maxScore and then rounds down to a multiple of ten: 567 shows
// 560, and 7777 stops at 5000. The coin view has a step of one and shows 567 as it is, but still
// lifts -20 to 0.
TEST(ScoreViewTest, the_shown_value_is_clamped_and_rounded_down_to_the_step) {
  engine::TestWorld world;
  auto normal = MakeView<DefaultScoreView>("Default");
  auto coins = MakeView<CoinScoreView>("Coins");
  normal->_maxScore = 5000;
  world.Step();
  EXPECT_EQ(normal->_scoreText->text, "0");
  struct Row {
    int score, normalShown, coinShown;
  };
  for (Row row : {Row{567, 560, 567}, Row{-20, 0, 0}, Row{9, 0, 9}, Row{7777, 5000, 7777}}) {
    normal->SetScore(row.score);
    coins->SetScore(row.score);
    EXPECT_EQ(normal->shownScore(), row.normalShown) << row.score;
    EXPECT_EQ(coins->shownScore(), row.coinShown) << row.score;
  }
  normal->SetScore(4321);
  EXPECT_EQ(normal->_scoreText->text, "4,320");
}

TEST(ScoreViewTest, a_new_total_counts_up_over_the_animation_time) {
  engine::TestWorld world;
  auto view = MakeView<DefaultScoreView>("Default");
  world.Step();
  view->UpdateScore(1000);
  world.StepFrames(15);  // a quarter second: on the way
  EXPECT_GT(view->shownScore(), 0);
  EXPECT_LT(view->shownScore(), 1000);
  // Remembers the value reached mid-animation; the second total must carry on from here and not
  // drop back to zero.
  const int halfway = view->shownScore();
  view->UpdateScore(2000);  // starts again from what is shown
  world.Step();
  EXPECT_GE(view->shownScore(), halfway);
  // Forty frames at the pace of 15 to a quarter second are about two thirds of a second, enough
  // for the count to finish.
  world.StepFrames(40);
  EXPECT_EQ(view->shownScore(), 2000);
  EXPECT_EQ(view->_scoreText->text, "2,000");
}

TEST(ScoreViewTest, the_gold_bar_shows_at_once_and_a_view_without_label_fails_at_start) {
  engine::TestWorld world;
  auto gold = MakeView<GoldBarScoreView>("Gold");
  world.Step();
  // No world step follows before the check, so the value must be in place when UpdateScore
  // returns.
  gold->UpdateScore(3);
  EXPECT_EQ(gold->shownScore(), 3);

  auto go = engine::GameObject::Create("NoLabel");
  go->AddComponent<DefaultScoreView>();
  // The exception does not leave Step; it ends up in the world's log, which is where the test
  // looks for it.
  world.Step();  // the engine reports what a start callback throws
  const auto errors = world.log().Messages(engine::LogType::Exception);
  // Must stop the test on failure, since the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ScoreView.ScoreText"), std::string::npos) << errors[0];
}

// The bar's fill is read before any frame passes and the count only after 40 frames, because the
// fraction jumps while the number is animated. Going from 250 to 99 also makes the count run down,
// from 2 to 0.
TEST(ScoreViewTest, the_gold_dust_view_counts_whole_dust_and_fills_the_bar_with_the_fraction_at_once) {
  engine::TestWorld world;
  auto dust = MakeView<GoldDustScoreView>("GoldDust");
  dust->_progressBar = dust->gameObject().AddComponent<engine::Image>();
  world.Step();
  struct Row {
    int total, shown;
    float fill;
  };
  for (Row row : {Row{250, 2, 0.5f}, Row{99, 0, 0.99f}, Row{100, 1, 0.f}}) {
    dust->UpdateScore(row.total);
    EXPECT_NEAR(dust->_progressBar->fillAmount, row.fill, 1e-5f) << row.total;
    world.StepFrames(40);
    EXPECT_EQ(dust->shownScore(), row.shown) << row.total;
  }
  auto bare = MakeView<GoldDustScoreView>("NoBar");  // a view without its bar still counts
  world.Step();
  bare->UpdateScore(300);
  world.StepFrames(40);
  EXPECT_EQ(bare->shownScore(), 3);
}

TEST(ScoreViewHandlerTest, the_mode_picks_the_one_visible_view) {
  engine::TestWorld world;
  auto root = engine::GameObject::Create("Score");
  auto handler = root->AddComponent<ScoreViewHandler>();
  // The views hang under the same root as the handler, so the loop below can go through the root's
  // children and check every view's visibility.
  handler->_defaultScoreView = MakeView<DefaultScoreView>("Default", &root->transform());
  handler->_goldBarScoreView = MakeView<GoldBarScoreView>("GoldBar", &root->transform());
  handler->_coinScoreView = MakeView<CoinScoreView>("Coin", &root->transform());
  handler->_goldDustScoreView = MakeView<GoldDustScoreView>("GoldDust", &root->transform());
  world.Step();
  struct Row {
    // When the score is not available the mode does not matter: no view is active, even for a mode
    // that has one.
    bool available;
    GameMode mode;
    BaseScoreView* expected;
  };
  const Row rows[] = {
      {true, GameMode::Normal, handler->_defaultScoreView.Get()},
      {true, GameMode::DiamondsAsGold, handler->_goldBarScoreView.Get()},
      {true, GameMode::GemsAsCoins, handler->_coinScoreView.Get()},
      {true, GameMode::CollectGoldDust, handler->_goldDustScoreView.Get()},
      {true, GameMode::Grinding, handler->_defaultScoreView.Get()},
      {false, GameMode::GemsAsCoins, nullptr},
  };
  for (const Row& row : rows) {
    handler->Configure(row.available, row.mode);
    EXPECT_EQ(handler->CurrentActiveScoreView(), row.expected) << static_cast<int>(row.mode);
    for (std::size_t i = 0; i < root->transform().childCount(); ++i) {
      auto& child = root->transform().GetChild(i).gameObject();
      // The null check comes first, so the row without a view expects every child to be inactive
      // and never dereferences the null pointer.
      EXPECT_EQ(child.activeSelf(), row.expected && &child == &row.expected->gameObject());
    }
  }
  // The last row left the handler without a view, which makes this the case to test: the update is
  // ignored and the focus position is the zero vector.
  handler->UpdateScore(50);  // no view: nothing to show, nothing fails
  EXPECT_EQ(handler->UiFocusPosition(), engine::Vector3());
  // A handler that has been switched off can be configured again and then passes scores on to the
  // newly chosen view.
  handler->Configure(true, GameMode::GemsAsCoins);
  handler->UpdateScore(50);
  world.StepFrames(40);
  EXPECT_EQ(handler->_coinScoreView->shownScore(), 50);
}

}  // namespace
