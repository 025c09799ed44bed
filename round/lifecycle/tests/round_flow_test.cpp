/*
 * Runs whole rounds frame by frame, from the loading command through intro, play and pause to the
 * hand-over, and checks how long the stages last on the engine clock. A test builds a
 * configuration, starts the load and steps the world until it is done; only then does it look up
 * the flow, the countdown or the views. Step limits are frame counts at 60 a second, chosen above
 * the expected length, so a stage that never arrives fails the test instead of hanging it. What
 * the round reports is read from the recording settlement, whose time stamps share the tests'
 * clock.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/coroutine.h"
#include "engine/core/find_objects.h"
#include "engine/core/time.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/effects/effect_views.h"
#include "round/intro/ready_go_intro_view.h"
#include "round/intro/team_battle_intro.h"
#include "puzzle_engine/clock/engine.h"
#include "round/lifecycle/testing/round_fixture.h"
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
    // Null when the bound system has another type. The pointer comes from a temporary shared_ptr,
    // so it is valid only while the round keeps the system alive.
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
  // Taken once the load is done, so loading time stays out of the measured intro: twice 0.25 + 0.8
  // makes 2.1 s.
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
  // Catches exceptions that were logged during the round and did not reach the test; IsFaulted
  // above covers only the load.
  EXPECT_EQ(fx->world.log().Count(engine::LogType::Exception), 0u);
}

}  // namespace

namespace {

// The round's level start reaches the refill, which plans its one-colour waves then.
TEST_F(RoundFlowTest, the_level_start_plans_the_refills_one_colour_waves) {
  auto load = Load(Normal(false));
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  // Read while the intro still plays, so no slot can have been used yet. This is a reference into
  // the refill's own list and must not outlive the round.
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
  // Compared exactly below: while paused the board clock must not move at all, so even one small
  // step should fail.
  const float boardTime = Engine::time;
  Play(5.f);
  EXPECT_EQ(Countdown()->Time().CountdownAndBonusTimeInSeconds(), left);
  EXPECT_EQ(Engine::time, boardTime);
  menu->OnResumeClicked();
  // Resuming takes some frames, and they must not count. Waiting for play first makes the
  // difference exact: after 10 s the display rounds up to 51, and 3 s later it must read 48.
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->IsPlaying(); }, 120));
  Play(3.f);
  EXPECT_EQ(Countdown()->Time().CountdownAndBonusTimeInSeconds(), left - 3);
}

// A script on the application's runner that waits on the flow, opens the pause menu and
// leaves it open; the world then goes with the menu up. Every holder of the flow lets go
// of it exactly once (the sanitizer build fails on a release too many).
engine::Coroutine PauseWhilePlaying(std::shared_ptr<IngameFlow> flow, float after) {
  // The flow is passed by value, so the coroutine owns a share of it while suspended. The time
  // runs from here, not from the start of play: with after at 3 and an intro of about 2.1 s, the
  // pause comes some 0.9 s into play.
  const float started = engine::Time::time();
  auto playedLongEnough = std::make_shared<engine::WaitUntil>(
      [flow, after, started] { return flow->IsPlaying() && engine::Time::time() - started >= after; });
  co_yield playedLongEnough;
  Injector::Get<Events>()->PauseButtonClicked();
}

TEST_F(RoundFlowTest, the_world_goes_with_the_pause_menu_open_and_frees_the_round_once) {
  auto load = Load(Normal());
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  // Held weakly, so the test itself does not keep the flow alive and expired() can tell whether
  // the world let go of it.
  std::weak_ptr<IngameFlow> flow = Flow();
  auto script = fx->Start(PauseWhilePlaying(Flow(), 3.f).Share());
  ASSERT_TRUE(fx->world.StepUntil([&] { return SceneRoot::HasInstance<PauseMenuRoot>(); }, 600));
  fx->world.StepFrames(30);
  EXPECT_TRUE(flow.lock()->Paused());
  EXPECT_TRUE(script->IsDone());
  // Both handles are dropped before the world, because a routine still held by the test could keep
  // its share of the flow and make the check below fail.
  script.reset();
  load.reset();

  fx.reset();  // the round scene's root clears the board injector as it goes
  EXPECT_TRUE(flow.expired());
  EXPECT_FALSE(SceneRoot::HasInstance<PauseMenuRoot>());
}

TEST_F(RoundFlowTest, after_the_time_is_up_the_outro_and_last_hurray_run_and_the_statistics_go_over_a_second_later) {
  auto configuration = Normal(true);
  auto load = Load(configuration);
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  // Checked right after the load, while the intro still has to play, so the start is reported
  // before play begins.
  ASSERT_EQ(settlement->starts.size(), 1u);  // reported without waiting
  EXPECT_EQ(settlement->starts[0].mode, TournamentMode::Weekly);
  auto flow = Flow();
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->GameHasFinished(); }, 60 * 70));
  const double finished = engine::Time::timeAsDouble();
  const int scoreAtTimeUp = Injector::Get<ScoreSystem>()->Score();
  auto gems = Injector::Get<GemSystem>();
  // Brings the group list up to date with the board as it stands at time-up, since the expected
  // duration below is worked out from its count.
  gems->UpdateGemGroupList(nullptr, nullptr);
  const auto groups = static_cast<double>(gems->GemGroups.Count());
  ASSERT_TRUE(fx->world.StepUntil([&] { return !settlement->finishes.empty(); }, 60 * 10));
  // Times-up text 1.25 s, logo 0.25 + 1.35 s, shock wave wait 0.5 s, a group every
  // 0.05 s (no diamonds in this round), then the second before the hand-over.
  EXPECT_NEAR(settlement->lastFinishTime - finished, 1.25 + 1.6 + 0.5 + 0.05 * groups + 1.0, 0.1);
  // A board without groups gives the last hurray nothing to score, so the score may then stay the
  // same.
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
  // 75 seconds leave room for the intro, the full minute and the wait before the hand-over.
  ASSERT_TRUE(fx->world.StepUntil([&] { return !settlement->finishes.empty(); }, 60 * 75));
  // False marks a call to FinishSpecialGame; the recorder stores true for the normal finish.
  EXPECT_FALSE(settlement->finishes[0].first);
}

}  // namespace

namespace {

TEST_F(RoundFlowTest, a_team_battle_round_shows_the_team_scores_and_no_ready_go_and_waits_for_no_endless_stars) {
  // The last two arguments are the team scores, blue first, which the intro must show with
  // thousands separators.
  auto configuration = std::make_shared<GameConfigurationModel>(
      TournamentMode::TeamBattle, GameMode::Normal, IngameUsedGemColors::All, std::make_shared<std::vector<BoostType>>(),
      IngameDiamondTypes(), false, false, false, false, false, false, 12345, 6789);
  auto load = Load(configuration);
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  // A star burst that never ends: the intro goes on after its length and a grace second.
  auto intro = engine::FindObjectOfType<TeamBattleIntro>(true);
  ASSERT_TRUE(intro);
  // Must be changed before the world is stepped on, while the star burst has not begun. An endless
  // animation never reports its end, so only the time limit can carry the intro forward.
  intro->_starsAnimation->_animationSets.front().DefaultAnimType = SpriteAnim::AnimationType::EndlessForward;
  const float stars = intro->_starsAnimation->_animationSets.front().DurationPerIteration;
  auto flow = Flow();
  const double start = engine::Time::timeAsDouble();
  bool readyGoSeen = false, introSeen = false;
  // Both views are sampled on each frame, because they may come and go before play starts and a
  // single look afterwards would miss them.
  ASSERT_TRUE(fx->world.StepUntil([&] {
    readyGoSeen |= static_cast<bool>(engine::FindObjectOfType<ReadyGoIntroView>());
    introSeen |= intro->gameObject().activeInHierarchy();
    return flow->IsPlaying();
  }, 600));
  EXPECT_TRUE(introSeen);
  EXPECT_FALSE(readyGoSeen);
  // Tests the object's own flag, so a switched-off parent cannot make this pass.
  EXPECT_FALSE(intro->gameObject().activeSelf());  // switched off again once played
  EXPECT_EQ(intro->_blueScoreText->text, "12,345");
  EXPECT_EQ(intro->_redScoreText->text, "6,789");
  // Slide in, versus, the stars' length plus the grace second, slide out.
  EXPECT_NEAR(engine::Time::timeAsDouble() - start, 0.25 + 0.25 + stars + TeamBattleIntro::StarsGraceSeconds + 0.25, 0.15);
}

TEST_F(RoundFlowTest, the_last_hurray_opens_with_four_explosions_around_the_board_centre_that_go_after_0_8_seconds) {
  auto load = Load(Normal(true));
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  auto flow = Flow();
  ASSERT_TRUE(fx->world.StepUntil([&] { return flow->GameHasFinished(); }, 60 * 70));
  std::vector<engine::Ref<QMExplosionView>> explosions;
  // The list is filled inside the condition, so it holds the explosions of the first frame that
  // has any, and the frame counts below start from there.
  ASSERT_TRUE(fx->world.StepUntil([&] {
    explosions = engine::FindObjectsOfType<QMExplosionView>();
    return !explosions.empty();
  }, 60 * 5));
  ASSERT_EQ(explosions.size(), 4u);
  auto board = engine::FindObjectOfType<BoardView>();
  const auto size = Injector::Get<Round>()->currentLevel->size();
  // Cells are centred on whole coordinates, so a board 8 wide runs from 0 to 7 and its centre is 8
  // * 0.5 - 0.5 = 3.5.
  const engine::Vector3 centre{static_cast<float>(size.x) * 0.5f - 0.5f, static_cast<float>(size.y) * 0.5f - 0.5f, 0.f};
  std::vector<std::pair<float, float>> offsets;
  for (const auto& explosion : explosions) {
    // The positions below are local, so they can be compared with the centre in cells only if the
    // parent is the board's container.
    EXPECT_EQ(explosion->transform().parent(), &board->entitiesContainer->transform());
    const engine::Vector3 p = explosion->transform().localPosition - centre;
    offsets.emplace_back(p.x, p.y);
    EXPECT_TRUE(explosion->_listParticleEffects.front()->isPlaying());
  }
  // Sorted by x and then y, so the order in which the objects are found does not matter. The
  // offsets are whole and half numbers, which floats hold exactly, so comparing for equality
  // works.
  std::sort(offsets.begin(), offsets.end());
  EXPECT_EQ(offsets, (std::vector<std::pair<float, float>>{{-1.f, -0.5f}, {-1.f, 0.5f}, {1.f, -0.5f}, {1.f, 0.5f}}));
  // 47 frames are about 0.78 s, just short of the 0.8 s lifetime; the 3 more below make 50 frames,
  // about 0.83 s, just past it.
  fx->world.StepFrames(47);
  EXPECT_EQ(engine::FindObjectsOfType<QMExplosionView>().size(), 4u);
  fx->world.StepFrames(3);
  EXPECT_TRUE(engine::FindObjectsOfType<QMExplosionView>().empty());
}

TEST_F(RoundFlowTest, a_pause_answer_other_than_resume_restart_or_exit_is_refused) {
  auto load = Load(Normal(false));
  ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone(); }, 120));
  // One named answer and one made by a cast; both have to reach the refusal. The handler is called
  // directly, with no menu open.
  for (auto result : {PauseMenuRoot::Result::None, static_cast<PauseMenuRoot::Result>(7)}) {
    try {
      Flow()->HandlePauseResult(result);
      // Does not end the test, so the second answer is still tried when the first is wrongly
      // accepted.
      ADD_FAILURE() << "answered " << static_cast<int>(result);
    } catch (const engine::ArgumentOutOfRangeException& e) {
      EXPECT_NE(std::string(e.what()).find("Result unsupported"), std::string::npos) << e.what();
      EXPECT_EQ(e.ParamName(), "pauseResult");
    }
  }
}

}  // namespace
