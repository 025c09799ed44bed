#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "puzzle_engine/clock/engine.h"
#include "round/lifecycle/tests/round_fixture.h"
#include "round/gems/gem_system.h"
#include "round/model/game_scenario.h"
#include "round/refill/weighted_color_assignment.h"
#include "round/score/score_system.h"

namespace {

struct RoundFlowTest : ::testing::Test, RoundFixture {
  std::shared_ptr<GameConfigurationModel> Normal(bool lastHurray = true) {
    return std::make_shared<GameConfigurationModel>(GameMode::Normal, std::make_shared<std::vector<BoostType>>(),
                                                    IngameDiamondTypes(), lastHurray, false);
  }
  TimeBasedObjectiveFeature* Countdown() const {
    return dynamic_cast<TimeBasedObjectiveFeature*>(Injector::Get<TimeBasedObjectiveSystem>().get());
  }
};

TEST_F(RoundFlowTest, a_round_loads_plays_its_intro_counts_down_a_minute_and_finishes) {
  auto load = Load(Normal(false));
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  EXPECT_FALSE(load->IsFaulted());
  ASSERT_TRUE(SceneRoot::HasInstance<IngameRoot>());
  auto flow = Flow();
  ASSERT_TRUE(flow);
  EXPECT_FALSE(flow->IsPlaying());  // the intro plays first
  const double introStart = engine::Time::timeAsDouble();
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->IsPlaying(); }, 400));
  EXPECT_NEAR(engine::Time::timeAsDouble() - introStart, 2.1, 0.2);  // ready and go, 0.25 + 0.8 each

  Play(30.f);
  // Whole seconds round up: just under 30 s have passed (the first frame only takes the clock).
  EXPECT_EQ(Countdown()->Time().CountdownAndBonusTimeInSeconds(), 31);
  EXPECT_TRUE(flow->IsPlaying());
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->GameHasFinished(); }, 60 * 32));
  EXPECT_FALSE(Countdown()->Time().IsTimeLeft());
  EXPECT_FALSE(flow->Playing());
  EXPECT_EQ(fx->world.log().Count(engine::LogType::Exception), 0u);
}

}  // namespace

namespace {

// The round's level start reaches the refill, which plans its one-colour waves then.
TEST_F(RoundFlowTest, the_level_start_plans_the_refills_one_colour_waves) {
  auto load = Load(Normal(false));
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  const auto& slots = Injector::Get<WeightedColorAssignment>()->TimeSlots();
  ASSERT_FALSE(slots.empty());
  // One slot in each of the equal parts of a minute, in order, none used yet.
  float previous = 0.f;
  for (const auto& slot : slots) {
    EXPECT_GE(slot.time, previous);
    EXPECT_FALSE(slot.triggered);
    previous = slot.time;
  }
}

TEST_F(RoundFlowTest, the_pause_menu_stops_the_countdown_and_board_time_and_resume_goes_on_from_there) {
  auto load = Load(Normal());
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  auto flow = Flow();
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->IsPlaying(); }, 400));
  Play(10.f);
  Injector::Get<Events>()->PauseButtonClicked();
  fx->world.StepFrames(30);
  auto menu = SceneRoot::GetInstance<PauseMenuRoot>();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(flow->Paused());
  const int left = Countdown()->Time().CountdownAndBonusTimeInSeconds();
  const float boardTime = Engine::time;
  Play(5.f);
  EXPECT_EQ(Countdown()->Time().CountdownAndBonusTimeInSeconds(), left);
  EXPECT_EQ(Engine::time, boardTime);
  menu->OnResumeClicked();
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->IsPlaying(); }, 120));
  Play(3.f);
  EXPECT_EQ(Countdown()->Time().CountdownAndBonusTimeInSeconds(), left - 3);
}

TEST_F(RoundFlowTest, after_the_time_is_up_the_outro_and_last_hurray_run_and_the_statistics_go_over_a_second_later) {
  auto configuration = Normal(true);
  auto load = Load(configuration);
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  ASSERT_EQ(settlement->starts.size(), 1u);  // reported without waiting
  EXPECT_EQ(settlement->starts[0].mode, TournamentMode::Weekly);
  auto flow = Flow();
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->GameHasFinished(); }, 60 * 70));
  const double finished = engine::Time::timeAsDouble();
  const int scoreAtTimeUp = Injector::Get<ScoreSystem>()->Score();
  auto gems = Injector::Get<GemSystem>();
  gems->UpdateGemGroupList(nullptr, nullptr);
  const auto groups = static_cast<double>(gems->GemGroups.Count());
  ASSERT_TRUE(fx->world.StepUntil([&] { return !settlement->finishes.empty(); }, 60 * 10));
  // Times-up text 1.25 s, logo 0.25 + 1.35 s, shock wave wait 0.5 s, a group every
  // 0.05 s (no diamonds in this round), then the second before the hand-over.
  EXPECT_NEAR(settlement->lastFinishTime - finished, 1.25 + 1.6 + 0.5 + 0.05 * groups + 1.0, 0.1);
  if (groups > 0) {
    EXPECT_GT(settlement->finishes[0].second->Score, scoreAtTimeUp);
  }
  ASSERT_EQ(settlement->finishes.size(), 1u);
  EXPECT_TRUE(settlement->finishes[0].first);
  EXPECT_EQ(settlement->finishes[0].second->GameConfigurationModel, configuration);
}

TEST_F(RoundFlowTest, a_special_mission_round_reports_no_start_and_hands_over_to_the_special_finish) {
  auto configuration = std::make_shared<GameConfigurationModel>(
      GameMode::GemsAsCoins, std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes(), false, false);
  auto load = Load(configuration);
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  EXPECT_TRUE(settlement->starts.empty());
  ASSERT_TRUE(fx->world.StepUntil([&] { return !settlement->finishes.empty(); }, 60 * 75));
  EXPECT_FALSE(settlement->finishes[0].first);
}

}  // namespace
