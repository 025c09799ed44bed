/*
 * Tests when a board counts as settled and how a move-limited level ends, using one real swap on a
 * small board. Play starts the game and fetches the objective system, the recorded end events and
 * a fresh user state. The tests then run frames or call the check directly, and read what the
 * probes recorded. Tests with several cases call Release and Prepare after each one, so that every
 * case starts on its own board.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/features/play/tests/play_games.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/systems/hit_entity.h"

namespace {

// One swap: the blue at (2,1) down makes three blues on the bottom row.
const std::vector<std::string> kOneMove = {"g2|g3|g4|g5",
                                           "g3|g4|g1|g5",
                                           "g1|g1|g3|g4"};

class MoveLimit : public FeatureBoard {
 protected:
  // A limit of 0 means no limit, as the cases with 0 moves below show. The raw pointers belong to
  // the current board, so each Play fetches them again.
  void Play(std::int32_t moves = 0) {
    Start<HintGame>(FeatureLevel{kOneMove, {}, {}, moves});
    system = Injector::Get<MoveBasedObjectiveSystem>().get();
    ends = &Injector::Get<EndProbe>()->ends;
    user = Injector::Get<User>().get();
    user->state = std::make_shared<User::State>();
  }
  // The returned pointer is the one the round holds, so a test can watch its progress. With the
  // colour Random the blue gems count towards it.
  std::shared_ptr<Objective> AddObjective(const std::string& type, int target) {
    auto objective = std::make_shared<Objective>();
    objective->type = type;
    objective->color = EntityColor::Random;
    objective->targetAmount = target;
    round->objectiveProgress.push_back(objective);
    return objective;
  }
  // The blue swap, then frames until the level has ended (or the limit).
  void SwapAndRun(int frames = 200) {
    Drag({2, 1}, {2, 0.4f});
    Frames(frames);
  }

  MoveBasedObjectiveSystem* system = nullptr;
  std::vector<std::pair<std::string, float>>* ends = nullptr;
  User* user = nullptr;
};

// Each case makes one kind of work pending by hand and calls the check directly, without running
// frames, so only that work can hold the settling back.
TEST_F(MoveLimit, settling_waits_for_every_kind_of_pending_work_and_is_told_once) {
  struct Case {
    const char* name;
    std::function<void(MoveLimit&)> start;  // makes the board busy
    std::function<void(MoveLimit&)> stop;   // and quiet again
  };
  // Looked up at each call, because every case runs on a rebuilt board.
  const auto delayed = [] { return Injector::Get<DelayedActionSystem>(); };
  const std::vector<Case> cases = {
      {"a global delayed action", [&](MoveLimit&) { delayed()->After(1.f, [] {}); },
       [&](MoveLimit&) { delayed()->delayedActions.clear(); }},
      {"an entity's delayed action", [](MoveLimit& t) { t.Item(0, 2)->After(1.f, [](const auto&) {}); },
       [](MoveLimit& t) { t.Item(0, 2)->delayedActions.reset(); }},
      {"a moving entity", [](MoveLimit& t) { t.Item(3, 2)->Move({3, 2}, {3, 2}, 10.f); },
       [](MoveLimit&) { Injector::Get<MoveSystem>()->movingEntities->Clear(); }},
      {"a removal in this update", [](MoveLimit&) { Injector::Get<RemoveEntitySystem>()->didOrWillRemoveEntities = true; },
       [](MoveLimit&) { Injector::Get<RemoveEntitySystem>()->didOrWillRemoveEntities = false; }},
      {"an arriving entity", [](MoveLimit& t) { Injector::Get<ArrivingSystem>()->Add(t.Item(0, 0)); },
       [](MoveLimit&) { Injector::Get<ArrivingSystem>()->arrivingEntities.clear(); }},
  };
  for (const auto& c : cases) {
    Play();
    system->CheckWinAndLoseCondition();
    ASSERT_TRUE(system->entitiesSettled) << c.name;
    // Drops the settling of the fresh board, so the counts below belong to this case.
    probe->Clear();
    c.start(*this);
    system->CheckWinAndLoseCondition();
    EXPECT_FALSE(system->entitiesSettled) << c.name;
    system->CheckWinAndLoseCondition();
    EXPECT_EQ(probe->Count("EntitiesSettled"), 0u) << c.name;
    c.stop(*this);
    // Two quiet checks: the first raises the event, the second must add nothing, hence a count of
    // 1.
    system->CheckWinAndLoseCondition();
    system->CheckWinAndLoseCondition();
    EXPECT_TRUE(system->entitiesSettled) << c.name;
    EXPECT_EQ(probe->Count("EntitiesSettled"), 1u) << c.name << ": once per quiet phase";
    Release();
    Prepare();
  }
}

TEST_F(MoveLimit, a_swap_is_settled_once_after_its_clearing_ends) {
  Play();
  Frames(2);
  probe->Clear();
  Drag({2, 1}, {2, 0.4f});
  ASSERT_TRUE(RunUntilSettled());
  Frames(2);
  EXPECT_EQ(probe->lines.back(), "EntitiesSettled");
  EXPECT_EQ(probe->Count("EntitiesSettled"), 1u);
  EXPECT_EQ(round->movesMade, 1);
}

TEST_F(MoveLimit, the_win_waits_for_the_shown_counter_then_level_won_follows_half_a_second_later) {
  // Five moves keep the limit out of play for a single swap, so only the objective can end the
  // level.
  Play(5);
  auto goal = AddObjective("Gem", 3);
  float hitTime = 0;
  Drag({2, 1}, {2, 0.4f});
  while (goal->currentAmount < 3) Frame();
  hitTime = Engine::time;
  EXPECT_EQ(goal->currentAmountVisual, 0) << "the counter follows the flying sprite";
  EXPECT_TRUE(round->playing);
  while (round->playing) Frame();
  const float wonAt = Engine::time;
  EXPECT_EQ(goal->currentAmountVisual, 3);
  EXPECT_GE(wonAt - hitTime, HitEntity::flyUpDuration - kFrame);
  EXPECT_EQ(user->state->gameResult, GameResult::Won);
  // The round has stopped and the result is stored, but the event is still to come.
  EXPECT_TRUE(ends->empty());
  Seconds(1.f);
  ASSERT_EQ(ends->size(), 1u) << "the level ends once";
  EXPECT_EQ((*ends)[0].first, "LevelWon");
  EXPECT_NEAR((*ends)[0].second - wonAt, 0.5f, 1.5f * kFrame);
}

TEST_F(MoveLimit, the_last_move_without_the_objectives_runs_out_of_moves) {
  struct Case {
    std::int32_t moves;
    bool objective;  // an objective the swap cannot complete
    const char* result;
  };
  // With a limit of 1 the single swap ends the level even when there are no objectives, so an
  // empty list is not a win. With 0 or 2 the round plays on.
  for (const Case& c : {Case{1, true, "OutOfMoves"}, Case{1, false, "OutOfMoves"}, Case{0, true, ""},
                        Case{0, false, ""}, Case{2, true, ""}}) {
    Play(c.moves);
    if (c.objective) AddObjective("Gem", 30);
    SwapAndRun();
    EXPECT_EQ(round->movesMade, 1);
    const std::string got = ends->empty() ? "" : ends->front().first;
    EXPECT_EQ(got, c.result) << c.moves << " moves";
    EXPECT_EQ(round->playing, got.empty()) << c.moves << " moves";
    EXPECT_EQ(user->state->gameResult, got.empty() ? GameResult::None : GameResult::OutOfMoves);
    EXPECT_LE(ends->size(), 1u);
    Release();
    Prepare();
  }
}

TEST_F(MoveLimit, without_a_user_state_the_level_still_ends) {
  Play(1);
  // Removes the state Play made, so the end must be raised with nowhere to store the result.
  user->state.reset();
  SwapAndRun();
  ASSERT_EQ(ends->size(), 1u);
  EXPECT_EQ((*ends)[0].first, "OutOfMoves");
}

}  // namespace
