/*
 * Checks the state a round keeps, the token counting that decides when pausable board objects
 * pause and resume, and the logging of slow blocks. The round tests set fields directly and need
 * no running engine, since the epoch time is static. The pause test takes its objects from the
 * injector, which is shared, so it resets it before and after.
 */
#include "puzzle_engine/clock/round.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/pauses.h"
#include "puzzle_engine/clock/performance_tracker.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"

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

TEST(Round, setting_up_resets_the_counters_and_copies_the_level_objectives_without_progress) {
  Round round;
  // Setup needs a current level and throws without one.
  EXPECT_THROW(round.SetupRound(), engine::NullReferenceException);
  auto level = std::make_shared<Level>();
  auto gems = std::make_shared<Objective>();
  gems->type = "Gem";
  gems->color = EntityColor::Blue;
  gems->targetAmount = 12;
  gems->autoAmount = true;
  // Nonzero progress on the level's own objective, so that the zeros expected in the copy show it
  // is not carried over.
  gems->currentAmount = 5;
  gems->currentAmountVisual = 4;
  auto ice = std::make_shared<Objective>();
  ice->type = "Ice";
  level->objectives = {gems, ice};
  round.currentLevel = level;
  round.movesMade = 4;
  round.cascade = 2;
  round.started = round.playing = true;
  // Progress left from an earlier level. Setup replaces it and does not append to it, so two
  // entries are expected below, not three.
  round.objectiveProgress = {std::make_shared<Objective>()};
  round.SetupRound();
  EXPECT_EQ(round.movesMade, 0);
  EXPECT_EQ(round.cascade, 0);
  EXPECT_FALSE(round.started);
  EXPECT_FALSE(round.playing);
  EXPECT_TRUE(round.IsLevelConfigLoaded());
  ASSERT_EQ(round.objectiveProgress.size(), 2u);
  const Objective& copy = *round.objectiveProgress[0];
  // The copy is a separate object, so counting progress in the round leaves the level's objective
  // unchanged.
  EXPECT_NE(&copy, gems.get());
  EXPECT_EQ(copy.type, "Gem");
  EXPECT_EQ(copy.color, EntityColor::Blue);
  EXPECT_EQ(copy.targetAmount, 12);
  EXPECT_TRUE(copy.autoAmount);
  EXPECT_EQ(copy.currentAmount, 0);
  EXPECT_EQ(copy.currentAmountVisual, 0);
  EXPECT_EQ(round.objectiveProgress[1]->ToString(), "Ice");
  level->objectives.clear();
  round.SetupRound();
  EXPECT_TRUE(round.objectiveProgress.empty());
}

// A second pausable board object beside the round.
class PausableModel : public Model, public IPausable {
 public:
  std::vector<bool> calls;
  void Pause(bool isPaused) override { calls.push_back(isPaused); }
};

}  // namespace

// Stands between two halves of the unnamed namespace so that it is expanded at global scope, and
// ahead of the test that asks the injector for this type.
GAME_TYPE_NAME(PausableModel, "PausableModel")

namespace {

TEST(Pauses, only_the_first_request_pauses_and_only_the_last_release_resumes) {
  Injector::ResetForTests();
  auto round = Injector::Get<Round>();
  auto other = Injector::Get<PausableModel>();
  auto pauses = Injector::Get<Pauses>();
  pauses->OnLevelInitialized();
  // Only the addresses serve, as two distinct tokens; the values are not used.
  int a = 0, b = 0;
  pauses->OnPauseGameplay(&a, true);
  EXPECT_TRUE(round->isPaused);
  pauses->OnPauseGameplay(&b, true);
  // The token of b still holds the pause, so nothing resumes. The single true in calls also shows
  // that the request of b was not passed on a second time.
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
  // Dispose has dropped the token and the pausables without resuming them, so this release reaches
  // no one and the calls end with true.
  pauses->OnPauseGameplay(&a, false);
  EXPECT_EQ(other->calls, (std::vector<bool>{true, false, true}));
  Injector::ResetForTests();
}

TEST(PerformanceTracker, logs_blocks_longer_than_ten_milliseconds_once) {
  engine::TestWorld world;
  {
    PerformanceTracker tracker("exact");
    // Step takes seconds here. Exactly 10 ms is at the limit, not above it, so the end of the
    // block logs nothing.
    world.Step(0.010);
  }
  EXPECT_EQ(world.log().Count(engine::LogType::Log), 0u);
  PerformanceTracker tracker("slow");
  world.Step(0.0105);
  tracker.Dispose();
  // The first Dispose has logged the 10.5 ms already; a repeated one must not add a second entry.
  tracker.Dispose();
  const auto entries = world.log().Messages(engine::LogType::Log);
  ASSERT_EQ(entries.size(), 1u);
  // Compares the leading digits and, below, the unit, which leaves room for further decimals from
  // floating-point arithmetic.
  EXPECT_EQ(entries[0].rfind("slow: 10.5", 0), 0u) << entries[0];
  EXPECT_EQ(entries[0].substr(entries[0].size() - 3), " ms");
}

}  // namespace
