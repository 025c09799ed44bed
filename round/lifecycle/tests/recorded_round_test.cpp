// A whole round from its description, headless: the loader, the intro, a minute of taps
// recorded on the board clock with the pause menu open for five seconds half-way, the
// settle, the outro with its last hurray and the hand-over of the statistics. While the
// menu is up the countdown and the board clock stand still. The recording then plays again
// on the same seeded round, paused alike, and ends exactly where the recorded round did.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/random.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/engine.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/gems/gem_system.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/handover/ingame_statistics_model.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/score/score_system.h"

namespace {

struct Tap {
  std::int32_t boardFrame;
  IntVector2 cell;
};

struct Outcome {
  std::shared_ptr<IngameStatisticsModel> statistics;
  std::shared_ptr<GameConfigurationModel> configuration;
  int scoreAtTimeUp = 0;
  int scoreAtHandOver = 0;
  double finishedToHandOver = 0;  // seconds from GameHasFinished to the hand-over
  bool pauseHeld = false;         // countdown and board clock stood still while paused
};

constexpr std::int32_t kPauseAtBoardFrame = 30 * 60;

// With record set, taps the first valid group every 24 board frames and notes the tap;
// otherwise replays the taps at their board frames. Half-way the pause menu opens and is
// answered Resume five seconds later.
Outcome PlayRound(std::vector<Tap>& taps, bool record) {
  engine::Random::Shared().InitState(11);
  RoundFixture round;
  Outcome outcome;
  outcome.configuration = std::make_shared<GameConfigurationModel>(
      GameMode::Normal, std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes(), true, false);
  auto load = round.Load(outcome.configuration);
  auto& world = round.fx->world;
  EXPECT_TRUE(world.StepUntil([&] { return load->IsDone() && round.Playing(); }, 600));
  auto flow = round.Flow();
  if (!flow || !flow->IsPlaying()) return outcome;
  auto grid = Injector::Get<Grid>();
  auto gems = Injector::Get<GemSystem>();
  auto& tapper = static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>());
  auto* countdown = dynamic_cast<TimeBasedObjectiveFeature*>(Injector::Get<TimeBasedObjectiveSystem>().get());
  // Board frames from the start of play.
  const std::int32_t start = Engine::frame;
  auto boardFrame = [start] { return Engine::frame - start; };
  std::size_t next = 0;
  std::int32_t lastTapFrame = -1000;
  bool pausedOnce = false;
  for (int frames = 0; !flow->GameHasFinished() && frames < 60 * 80; ++frames) {
    if (boardFrame() == kPauseAtBoardFrame && !pausedOnce) {
      pausedOnce = true;
      Injector::Get<Events>()->PauseButtonClicked();
      world.StepUntil([] { return SceneRoot::HasInstance<PauseMenuRoot>(); }, 120);
      const std::int32_t pausedAt = Engine::frame;
      const int secondsLeft = countdown->Time().CountdownAndBonusTimeInSeconds();
      round.Play(5.f);
      outcome.pauseHeld = Engine::frame == pausedAt && countdown->Time().CountdownAndBonusTimeInSeconds() == secondsLeft;
      SceneRoot::GetInstance<PauseMenuRoot>()->OnResumeClicked();
      world.StepUntil([&] { return flow->IsPlaying(); }, 120);
    }
    if (flow->IsPlaying()) {
      if (record && boardFrame() >= lastTapFrame + 24 && !gems->GemGroups.Empty()) {
        const auto& item = gems->GemGroups.entries().front().second->Items.front();
        taps.push_back({boardFrame(), item->gridPosition()});
        lastTapFrame = boardFrame();
        tapper.Tap(item);
      }
      for (; !record && next < taps.size() && taps[next].boardFrame == boardFrame(); ++next)
        if (const auto& item = grid->GetItem(taps[next].cell)) tapper.Tap(item);
    }
    world.Step();
  }
  EXPECT_EQ(record ? taps.size() : next, taps.size());
  const double finished = engine::Time::timeAsDouble();
  outcome.scoreAtTimeUp = Injector::Get<ScoreSystem>()->Score();
  EXPECT_TRUE(world.StepUntil([&] { return !round.settlement->finishes.empty(); }, 60 * 15));
  if (round.settlement->finishes.empty()) return outcome;
  outcome.statistics = round.settlement->finishes[0].second;
  outcome.scoreAtHandOver = Injector::Get<ScoreSystem>()->Score();
  outcome.finishedToHandOver = round.settlement->lastFinishTime - finished;
  EXPECT_TRUE(round.settlement->finishes[0].first);  // a Normal round: the normal finish
  return outcome;
}

TEST(RecordedRoundTest, a_recorded_minute_with_a_pause_plays_through_the_last_hurray_to_the_hand_over_and_replays_alike) {
  std::vector<Tap> taps;
  const Outcome recorded = PlayRound(taps, true);
  ASSERT_TRUE(recorded.statistics);
  EXPECT_TRUE(recorded.pauseHeld);
  EXPECT_GT(taps.size(), 100u);  // a tap every 0.4 s for a minute
  EXPECT_EQ(recorded.statistics->GameConfigurationModel, recorded.configuration);
  EXPECT_EQ(recorded.statistics->Score, recorded.scoreAtHandOver);
  EXPECT_GT(recorded.scoreAtHandOver, recorded.scoreAtTimeUp);  // the last hurray's groups scored
  EXPECT_GT(recorded.statistics->TotalGemsRemoved(), 3 * 100);
  // Times-up text, logo, shock wave wait, then the groups (and diamonds), then the second.
  EXPECT_GT(recorded.finishedToHandOver, 1.25 + 1.6 + 0.5 + 1.0 - 0.05);

  const Outcome replayed = PlayRound(taps, false);
  ASSERT_TRUE(replayed.statistics);
  EXPECT_TRUE(replayed.pauseHeld);
  EXPECT_EQ(replayed.statistics->Score, recorded.statistics->Score);
  EXPECT_EQ(replayed.statistics->TotalGemsRemoved(), recorded.statistics->TotalGemsRemoved());
  EXPECT_EQ(replayed.statistics->SmallGroupsDissolved, recorded.statistics->SmallGroupsDissolved);
  EXPECT_EQ(replayed.statistics->BigGroupsDissolved, recorded.statistics->BigGroupsDissolved);
  EXPECT_NEAR(replayed.finishedToHandOver, recorded.finishedToHandOver, 1e-6);
}

}  // namespace
