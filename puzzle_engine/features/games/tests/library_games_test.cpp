/*
 * Plays small generated gem levels under three feature compositions and checks how a level ends,
 * what counts as a move and what becomes of cells no feature claims. In the agent tests the frames
 * are simply stepped and the wired agent swaps; the link test feeds in chains from FindChain, and
 * the test without the demo flow drags one swap itself. GemLevel builds a level, Play starts it
 * and gives the user a fresh state, and RunToResult steps frames until that state holds a result.
 * Play must come before RunToResult, because it sets the user pointer the loop reads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/features/games/link_game.h"
#include "puzzle_engine/features/games/swap_game.h"
#include "puzzle_engine/features/games/tests/chains.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/level/objective.h"

// The probe is added to the shipped agent list, so the tests run the same features as the game.
#define PROBED_SWAP_AGENT_GAME(X) X(FeatureProbe, probe) SWAP_AGENT_GAME_FEATURES(X)
GAME_FEATURE_LIST(ProbedSwapAgentGameFeatures, PROBED_SWAP_AGENT_GAME)
class ProbedSwapAgentGame : public LibraryEvents<ProbedSwapAgentGameFeatures> {};
GAME_TYPE_NAME(ProbedSwapAgentGame, "ProbedSwapAgentGame")

#define PROBED_LINK_GAME(X) X(FeatureProbe, probe) LINK_GAME_FEATURES(X)
GAME_FEATURE_LIST(ProbedLinkGameFeatures, PROBED_LINK_GAME)
class ProbedLinkGame : public LinkGameDispatcher<ProbedLinkGameFeatures> {};
GAME_TYPE_NAME(ProbedLinkGame, "ProbedLinkGame")

// The editor's composition: the swap game without the demo flow.
#define SWAP_GAME_WITHOUT_FLOW(X) X(FeatureProbe, probe) SWAP_GAME_BEFORE_FLOW(X) SWAP_GAME_AFTER_FLOW(X)
GAME_FEATURE_LIST(SwapGameWithoutFlowFeatures, SWAP_GAME_WITHOUT_FLOW)
class SwapGameWithoutFlow : public LibraryEvents<SwapGameWithoutFlowFeatures> {};
GAME_TYPE_NAME(SwapGameWithoutFlow, "SwapGameWithoutFlow")

namespace {

class LibraryGames : public FeatureBoard {
 protected:
  // A level of plain gems whose colours the board assigns, with one gem objective.
  static std::shared_ptr<Level> GemLevel(int size, std::int32_t moves, std::int32_t gems) {
    std::vector<std::string> rows(static_cast<std::size_t>(size));
    // The separator goes before each column but the first: size 3 gives three rows of "o|o|o".
    for (auto& row : rows)
      for (int x = 0; x < size; ++x) row += x ? "|o" : "o";
    auto level = LevelOf(FeatureLevel{rows, {}, {}, moves});
    auto objective = std::make_shared<Objective>();
    objective->type = "Gem";
    // Random stands for any colour in an objective, so the target is a plain count of gems.
    objective->color = EntityColor::Random;
    objective->targetAmount = gems;
    level->objectives.push_back(objective);
    return level;
  }
  template <class Game>
  void Play(const std::shared_ptr<Level>& level) {
    keepReshuffle = true;
    updateAll = true;
    Start<Game>(level, -1);
    user = Injector::Get<User>().get();
    user->state = std::make_shared<User::State>();
  }
  // Frames until the level has a result or the limit.
  bool RunToResult(int frameLimit) {
    // A limit of 64 * 120 allows 7680 frames; running out of them returns false and fails the
    // caller's ASSERT.
    for (int i = 0; i < frameLimit && user->state->gameResult == GameResult::None; ++i) Frame();
    return user->state->gameResult != GameResult::None;
  }

  engine::TempDataRoot dataRoot;  // the flow saves the player's level index on a win
  // Borrowed from the injector and null until Play has run; tests that call Start directly must
  // not use RunToResult.
  User* user = nullptr;
};

TEST_F(LibraryGames, the_simple_agent_plays_a_swap_level_to_a_win) {
  Play<ProbedSwapAgentGame>(GemLevel(7, 30, 20));
  ASSERT_TRUE(RunToResult(64 * 120));
  EXPECT_EQ(user->state->gameResult, GameResult::Won);
  EXPECT_LE(round->movesMade, 30);
  // Compares the amount shown to the player, which has to have reached the target of 20 too.
  EXPECT_GE(round->objectiveProgress.at(0)->currentAmountVisual, 20);
  Seconds(1.f);
  EXPECT_FALSE(round->playing);
}

TEST_F(LibraryGames, the_simple_agent_runs_out_of_moves_on_a_level_too_hard) {
  // A 7 by 7 board holds 49 gems, so a target of 200 is more than four full boards, out of reach
  // in three moves.
  Play<ProbedSwapAgentGame>(GemLevel(7, 3, 200));
  ASSERT_TRUE(RunToResult(64 * 60));
  EXPECT_EQ(user->state->gameResult, GameResult::OutOfMoves);
  EXPECT_EQ(round->movesMade, 3);
  // The count is kept and compared after three more seconds, which shows that the agent stops once
  // the level has ended.
  const int moves = round->movesMade;
  Seconds(3.f);
  EXPECT_EQ(round->movesMade, moves) << "no agent move after the end";
}

TEST_F(LibraryGames, chains_the_test_picks_play_a_link_level_to_a_win_and_count_no_moves) {
  // A chain of three clears three gems, so a target of 12 takes about four chains, more than the
  // limit of 2 moves. The level can only be won if chains do not use up moves.
  Play<ProbedLinkGame>(GemLevel(6, 2, 12));
  int chains = 0;
  for (int i = 0; i < 20 && user->state->gameResult == GameResult::None; ++i) {
    // FindChain skips pieces in motion, so the board has to be at rest or a chain could be missed.
    ASSERT_TRUE(RunUntilSettled());
    const auto chain = FindChain(*grid);
    ASSERT_FALSE(chain.empty());
    std::vector<engine::Vector2> points;
    for (const auto& c : chain) points.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
    Chain(points);
    ++chains;
    // The return value is ignored on purpose: most chains do not end the level, and the loop
    // condition reads the result itself.
    RunToResult(64 * 3);
  }
  EXPECT_EQ(user->state->gameResult, GameResult::Won);
  EXPECT_GT(chains, 2) << "more chains than the move limit: chains count no moves";
  EXPECT_EQ(round->movesMade, 0);
}

TEST_F(LibraryGames, the_swap_game_without_the_demo_flow_still_plays_swaps) {
  keepReshuffle = true;
  // Started directly and not through Play, as this test needs no game result.
  Start<SwapGameWithoutFlow>(GemLevel(5, 0, 3), -1);
  EXPECT_FALSE(Injector::EventsHas<OnlyCoreGameFlow>());
  EXPECT_TRUE(Injector::EventsHas<Swapper>());
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) EXPECT_TRUE(Item(x, y)->swappable) << "plain gems swap in the swap game";
  // A move offered by the match finder makes a match, so the swap is kept and counted instead of
  // being refused.
  const auto moves = Injector::Get<FindMatches>()->FindAllPossibleMoves(grid->items());
  ASSERT_FALSE(moves.empty());
  const IntVector2 from = moves.front().origin->gridPosition(), to = moves.front().target->gridPosition();
  // The drag ends 0.6 of the way to the neighbour: from (2,3) toward (3,3) it stops at (2.6,3),
  // past the middle between the two cells.
  Drag({static_cast<float>(from.x), static_cast<float>(from.y)},
       {from.x + 0.6f * (to.x - from.x), from.y + 0.6f * (to.y - from.y)});
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(round->movesMade, 1);
}

TEST_F(LibraryGames, cells_whose_codes_no_wired_feature_takes_are_played_without) {
  keepReshuffle = true;
  Start<SwapGameWithoutFlow>(FeatureLevel{{"o1|o2|q7|o1", "o2|o3|o1|o2", "o1|zz|o2|o3"}});
  // Rows are written top first, so "q7" is cell (2,2) and "zz" is cell (1,0).
  const std::vector<IntVector2> unknown{{2, 2}, {1, 0}};
  for (const IntVector2 cell : unknown) {
    const auto& item = Item(cell.x, cell.y);
    // Before the board settles such a cell holds either nothing or an entity without a type.
    EXPECT_TRUE(!item || item->type.empty()) << "no feature claims " << cell.ToString();
  }
  ASSERT_TRUE(RunUntilSettled());
  for (const IntVector2 cell : unknown) {
    const auto& item = Item(cell.x, cell.y);
    // An ASSERT, since the next lines read through the pointer.
    ASSERT_TRUE(item) << cell.ToString();
    EXPECT_EQ(item->type, "Gem") << "refilled like any open cell: " << cell.ToString();
    EXPECT_TRUE(item->swappable) << cell.ToString();
  }
  EXPECT_TRUE(round->playing);
}

}  // namespace
