// The bundled climbing-gem and seeker levels played by the swap game's agent to a result,
// and the swap game's acceptance of a climbing gem's swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/demo_flow/user.h"
#include "puzzle_engine/features/games/swap_game.h"
#include "puzzle_engine/features/testing/feature_board.h"

// FeatureProbe joins the agent's features so that a test can count events by text, as in "Trigger
// LineGem".
#define PROBED_PIECES_AGENT_GAME(X) X(FeatureProbe, probe) SWAP_AGENT_GAME_FEATURES(X)
GAME_FEATURE_LIST(ProbedPiecesAgentGameFeatures, PROBED_PIECES_AGENT_GAME)
class ProbedPiecesAgentGame : public LibraryEvents<ProbedPiecesAgentGameFeatures> {};
GAME_TYPE_NAME(ProbedPiecesAgentGame, "ProbedPiecesAgentGame")

#define PROBED_GEMS_AGENT_GAME(X) X(FeatureProbe, probe) SWAP_GEMS_AGENT_GAME_FEATURES(X)
GAME_FEATURE_LIST(ProbedGemsAgentGameFeatures, PROBED_GEMS_AGENT_GAME)
class ProbedGemsAgentGame : public LibraryEvents<ProbedGemsAgentGameFeatures> {};
GAME_TYPE_NAME(ProbedGemsAgentGame, "ProbedGemsAgentGame")

namespace {

// Play starts a bundled level and fetches the user, and RunToResult then steps frames while the
// wired agent makes the moves. The swap-rule test starts its own small level and uses neither.
class FeatureLevels : public FeatureBoard {
 protected:
  template <class Game = ProbedPiecesAgentGame>
  void Play(const std::string& id) {
    keepReshuffle = true;
    updateAll = true;
    StartBundled<Game>(id);
    user = Injector::Get<User>().get();
    // A fresh state makes the result that RunToResult watches belong to this run.
    user->state = std::make_shared<User::State>();
  }
  // Checks the result before each frame, so it stops on the frame that ends the level. False means
  // the limit ran out first; 64 * 240 allows 15360 frames.
  bool RunToResult(int frameLimit) {
    for (int i = 0; i < frameLimit && user->state->gameResult == GameResult::None; ++i) Frame();
    return user->state->gameResult != GameResult::None;
  }
  long Played(const char* sound) const { return std::count(sounds->played.begin(), sounds->played.end(), sound); }

  engine::TempDataRoot dataRoot;
  // Borrowed from the injector and set by Play. It stays null in a test that calls Start directly,
  // so RunToResult must not be used there.
  User* user = nullptr;
};

TEST_F(FeatureLevels, the_agent_plays_the_climbing_gem_level_to_a_result_with_gems_climbing) {
  Play("Climbing Gems");
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_NE(user->state->gameResult, GameResult::None);
  // TrySwappingWithGemAbove asks for this sound after starting both moves of a swap, so a count
  // above zero stands for a climb.
  EXPECT_GT(Played("climbingGemMoving"), 0) << "climbing gems climbed after the agent's moves";
  EXPECT_GT(round->movesMade, 0);
}

TEST_F(FeatureLevels, the_agent_plays_the_seeker_level_to_a_result_and_a_swappable_remover_goes_off) {
  Play("Seeking Removers");
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_NE(user->state->gameResult, GameResult::None);
  EXPECT_GT(probe->Count("Trigger SwappableObjectiveRemover"), 0u);
  EXPECT_GT(Played("swappableObjectiveRemover"), 0);
}

TEST_F(FeatureLevels, the_gems_variants_agent_plays_the_special_gem_level_to_a_result_with_gems_going_off) {
  Play<ProbedGemsAgentGame>("Special Gems");
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_NE(user->state->gameResult, GameResult::None);
  EXPECT_GT(round->movesMade, 0);
  // The level's line, bomb and free-move gems and its rainbow, or those the matches made.
  EXPECT_GT(probe->Count("Trigger LineGem") + probe->Count("Trigger BombGem") + probe->Count("Trigger Rainbow") +
                probe->Count("Trigger FreeMoveGem"),
            0u);
}

TEST_F(FeatureLevels, the_swap_game_accepts_a_climbing_gem_swapping_with_a_plain_gem_only) {
  keepReshuffle = false;
  // Rows are written top first, so "C1" is cell (0,0) and "C3" is cell (2,1). The "x" in the
  // second list makes the hole at (1,1).
  Start<ProbedPiecesAgentGame>(FeatureLevel{{"o1|o2|C3", "C1|o2|o3"}, {"|x|", "||"}});
  auto swapper = Injector::Get<Swapper>();
  const auto climbing = Item(0, 0), gem = Item(0, 1), other = Item(2, 1);
  ASSERT_EQ(climbing->type, "ClimbingGem");
  // The gem's own flag says no, yet the swapper accepts the pair below in both directions.
  EXPECT_FALSE(climbing->swappable);
  EXPECT_TRUE(swapper->IsSwappable(climbing, gem, grid->GetField(0, 1)));
  EXPECT_TRUE(swapper->IsSwappable(gem, climbing, grid->GetField(0, 0)));
  EXPECT_FALSE(events->CheckForValidSwap(climbing, other, grid->GetField(2, 1))) << "two climbing gems";
  EXPECT_FALSE(events->CheckForValidSwap(Item(1, 0), climbing, grid->GetField(1, 1))) << "over a hole";
  // The removal time lies one second ahead, so the gem still stands on the board when the swap is
  // refused.
  gem->timeToRemove = Engine::time + 1.f;
  EXPECT_FALSE(events->CheckForValidSwap(climbing, gem, grid->GetField(0, 1))) << "a gem being removed";
}

}  // namespace
