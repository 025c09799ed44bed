// The bundled hidden-shape and gem-grower levels played by the swap game's agent to a
// result.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/features/games/swap_game.h"
#include "puzzle_engine/features/testing/feature_board.h"

// Plays two bundled levels to a result with the swap game's agent feature list and a probe in
// front. Play starts a level by its id and hands the user a fresh state; frames then run until
// gameResult leaves None or the frame limit is reached. The tests check the win and, on the way,
// what their feature did.
#define PROBED_GOAL_AGENT_GAME(X) X(FeatureProbe, probe) SWAP_AGENT_GAME_FEATURES(X)
GAME_FEATURE_LIST(ProbedGoalAgentGameFeatures, PROBED_GOAL_AGENT_GAME)
class ProbedGoalAgentGame : public LibraryEvents<ProbedGoalAgentGameFeatures> {};
GAME_TYPE_NAME(ProbedGoalAgentGame, "ProbedGoalAgentGame")

namespace {

class GoalLevels : public FeatureBoard {
 protected:
  void Play(const std::string& id) {
    keepReshuffle = true;
    updateAll = true;
    StartBundled<ProbedGoalAgentGame>(id);
    user = Injector::Get<User>().get();
    // Both loops stop on any result other than None, so the user needs a new state before the
    // first frame.
    user->state = std::make_shared<User::State>();
  }
  // Returns false when the limit is reached without a result. The caller's 64 * 240 frames are 240
  // s of play.
  bool RunToResult(int frameLimit) {
    for (int i = 0; i < frameLimit && user->state->gameResult == GameResult::None; ++i) Frame();
    return user->state->gameResult != GameResult::None;
  }

  engine::TempDataRoot dataRoot;  // the flow saves the player's level index on a win
  User* user = nullptr;
};

TEST_F(GoalLevels, the_agent_uncovers_the_hidden_shapes_of_their_level) {
  Play("Hidden Shapes");
  auto shapes = Injector::Get<HiddenShape>();
  ASSERT_EQ(shapes->hiddenShapes.Count(), 3u);
  const auto goal = round->objectiveProgress.at(0);
  ASSERT_EQ(goal->type, "HiddenShape");
  EXPECT_EQ(goal->targetAmount, 3);
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_EQ(user->state->gameResult, GameResult::Won) << round->movesMade << " moves, " << goal->currentAmount;
  EXPECT_EQ(goal->currentAmount, 3);
  EXPECT_LE(round->movesMade, 35);
}

TEST_F(GoalLevels, the_agent_plays_the_gem_grower_level_through_its_growths) {
  Play("Gem Growers");
  auto growers = Injector::Get<GemGrower>();
  ASSERT_EQ(Item(1, 3)->type, "GemGrowerGem1");
  ASSERT_EQ(Item(4, 3)->type, "GemGrowerGem3");
  bool grew = false, pausedWhileGrowing = true;
  for (int i = 0; i < 64 * 240 && user->state->gameResult == GameResult::None; ++i) {
    Frame();
    if (growers->isGrowing) {
      grew = true;
      // Once false it stays false, so a single unpaused frame during a growth fails the test. It
      // starts true, and grew shows that there was a growth to look at.
      pausedWhileGrowing = pausedWhileGrowing && round->isPaused;
    }
  }
  ASSERT_NE(user->state->gameResult, GameResult::None);
  EXPECT_TRUE(grew) << "matches beside the growers wore them down";
  EXPECT_TRUE(pausedWhileGrowing);
  EXPECT_FALSE(growers->isGrowing);
  EXPECT_EQ(user->state->gameResult, GameResult::Won) << round->movesMade << " moves";
}

}  // namespace
