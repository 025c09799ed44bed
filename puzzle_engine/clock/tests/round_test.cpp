#include "puzzle_engine/clock/round.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/pauses.h"
#include "puzzle_engine/clock/performance_tracker.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

TEST(Round, starting_marks_it_started_at_the_board_epoch_time_and_pause_is_stored) {
  Round round;
  Engine::epochTime = 1234.5;
  EXPECT_FALSE(round.IsLevelConfigLoaded());
  round.StartRound();
  EXPECT_TRUE(round.started);
  EXPECT_EQ(round.startTime, 1234.5);
  round.Pause(true);
  EXPECT_TRUE(round.isPaused);
  round.availableMoves = 10;
  round.movesMade = 3;
  EXPECT_EQ(round.movesLeft(), 7);
}

TEST(Round, setting_up_resets_the_counters_and_needs_a_level) {
  Round round;
  EXPECT_THROW(round.SetupRound(), engine::NullReferenceException);
  // The level is only held here; a stand-in handle does.
  alignas(std::max_align_t) static unsigned char level[16];
  round.currentLevel = std::shared_ptr<Level>(std::shared_ptr<void>(), reinterpret_cast<Level*>(level));
  round.movesMade = 4;
  round.cascade = 2;
  round.started = round.playing = true;
  round.SetupRound();
  EXPECT_EQ(round.movesMade, 0);
  EXPECT_EQ(round.cascade, 0);
  EXPECT_FALSE(round.started);
  EXPECT_FALSE(round.playing);
  EXPECT_TRUE(round.objectiveProgress.empty());
  EXPECT_TRUE(round.IsLevelConfigLoaded());
}

// A second pausable board object beside the round.
class PausableModel : public Model, public IPausable {
 public:
  std::vector<bool> calls;
  void Pause(bool isPaused) override { calls.push_back(isPaused); }
};

}  // namespace

GAME_TYPE_NAME(PausableModel, "PausableModel")

namespace {

TEST(Pauses, only_the_first_request_pauses_and_only_the_last_release_resumes) {
  Injector::ResetForTests();
  auto round = Injector::Get<Round>();
  auto other = Injector::Get<PausableModel>();
  auto pauses = Injector::Get<Pauses>();
  pauses->OnLevelInitialized();
  int a = 0, b = 0;
  pauses->OnPauseGameplay(&a, true);
  EXPECT_TRUE(round->isPaused);
  pauses->OnPauseGameplay(&b, true);
  pauses->OnPauseGameplay(&a, false);
  EXPECT_TRUE(round->isPaused);
  EXPECT_EQ(other->calls, (std::vector<bool>{true}));
  pauses->OnPauseGameplay(&b, false);
  EXPECT_FALSE(round->isPaused);
  EXPECT_EQ(other->calls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(pauses->tokens.empty());

  // Pausables cached later are found at the next use; after Dispose none are.
  pauses->OnPauseGameplay(&a, true);
  pauses->Dispose();
  EXPECT_TRUE(pauses->tokens.empty());
  pauses->OnPauseGameplay(&a, false);
  EXPECT_EQ(other->calls, (std::vector<bool>{true, false, true}));
  Injector::ResetForTests();
}

TEST(PerformanceTracker, logs_blocks_longer_than_ten_milliseconds_once) {
  engine::TestWorld world;
  {
    PerformanceTracker tracker("exact");
    world.Step(0.010);
  }
  EXPECT_EQ(world.log().Count(engine::LogType::Log), 0u);
  PerformanceTracker tracker("slow");
  world.Step(0.0105);
  tracker.Dispose();
  tracker.Dispose();
  const auto entries = world.log().Messages(engine::LogType::Log);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("slow: 10.5", 0), 0u) << entries[0];
  EXPECT_EQ(entries[0].substr(entries[0].size() - 3), " ms");
}

}  // namespace
