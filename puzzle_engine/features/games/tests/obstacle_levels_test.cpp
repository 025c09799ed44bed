// The bundled obstacle levels played by the swap game's agent to a result: blockers with
// water, covers, and drop items over exits. Each must end (won or out of moves), and its
// pieces must have taken part: goals counted, covers broken, drop items collected.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/features/games/swap_game.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/level/objective.h"

#define OBSTACLE_AGENT_GAME(X) X(FeatureProbe, probe) SWAP_AGENT_GAME_FEATURES(X)
GAME_FEATURE_LIST(ObstacleAgentGameFeatures, OBSTACLE_AGENT_GAME)
class ObstacleAgentGame : public LibraryEvents<ObstacleAgentGameFeatures> {};
GAME_TYPE_NAME(ObstacleAgentGame, "ObstacleAgentGame")

namespace {

class ObstacleLevels : public FeatureBoard {
 protected:
  void Play(const std::string& id) {
    keepReshuffle = true;
    updateAll = true;
    auto level = LevelListHelper::FindBundled(id);
    ASSERT_TRUE(level) << id;
    Start<ObstacleAgentGame>(level, -1);
    user = Injector::Get<User>().get();
    user->state = std::make_shared<User::State>();
  }
  bool RunToResult(int frameLimit) {
    for (int i = 0; i < frameLimit && user->state->gameResult == GameResult::None; ++i) Frame();
    return user->state->gameResult != GameResult::None;
  }
  std::int32_t Progress() const {
    std::int32_t sum = 0;
    for (const auto& objective : round->objectiveProgress) sum += objective->currentAmount;
    return sum;
  }
  std::int32_t Live(const std::string& type) const {
    std::int32_t count = 0;
    for (const auto& e : pool->entities) count += e->type == type ? 1 : 0;
    return count;
  }

  engine::TempDataRoot dataRoot;  // the flow saves the player's level index on a win
  User* user = nullptr;
};

TEST_F(ObstacleLevels, the_agent_plays_the_blocker_level_to_a_result) {
  Play("Blocker Yard");
  EXPECT_EQ(Live("StaticBlocker"), 4);
  EXPECT_EQ(Live("ExplodingBlocker"), 2);
  events->AssetsLoaded();  // the headless board has no asset loader to announce it
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_LE(round->movesMade, 30);
  EXPECT_GT(Progress(), 0) << "blockers were hit";
  EXPECT_EQ(round->objectiveProgress.at(1)->currentAmount, 1) << "the water reached the outlet";
}

TEST_F(ObstacleLevels, the_agent_plays_the_cover_level_to_a_result) {
  Play("Covered Gems");
  const auto covers = Live("Box") + Live("Chain") + Live("MultiTileBlocker") + Live("Ice");
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_LE(round->movesMade, 30);
  EXPECT_LT(Live("Box") + Live("Chain") + Live("MultiTileBlocker") + Live("Ice"), covers) << "covers were broken";
  EXPECT_GT(Progress(), 0);
}

TEST_F(ObstacleLevels, the_agent_plays_the_drop_item_level_to_a_result) {
  Play("Drop Run");
  EXPECT_EQ(Live("DropItem"), 3);
  EXPECT_EQ(Live("DropItemTarget"), 3);
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_LE(round->movesMade, 30);
  EXPECT_GT(Progress(), 0) << "drop items reached the exits";
  EXPECT_LT(Live("DropItem"), 3);
}

}  // namespace
