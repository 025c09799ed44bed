// The bundled fluid-path and portal levels played by the swap game's agent to a result,
// and the fluid variants' wiring: one trickling feature each, portals in every game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/features/games/link_game.h"
#include "puzzle_engine/features/games/swap_game.h"
#include "puzzle_engine/features/testing/feature_board.h"

// The probe is added to the shipped feature list instead of a hand-made one, so the wiring checks
// below look at the real variant.
#define PROBED_SWAP_FLUID_AGENT_GAME(X) X(FeatureProbe, probe) SWAP_FLUID_AGENT_GAME_FEATURES(X)
GAME_FEATURE_LIST(ProbedSwapFluidAgentGameFeatures, PROBED_SWAP_FLUID_AGENT_GAME)
class ProbedSwapFluidAgentGame : public LibraryEvents<ProbedSwapFluidAgentGameFeatures> {};
GAME_TYPE_NAME(ProbedSwapFluidAgentGame, "ProbedSwapFluidAgentGame")

#define PROBED_PORTAL_SWAP_AGENT_GAME(X) X(FeatureProbe, probe) SWAP_AGENT_GAME_FEATURES(X)
GAME_FEATURE_LIST(ProbedPortalSwapAgentGameFeatures, PROBED_PORTAL_SWAP_AGENT_GAME)
class ProbedPortalSwapAgentGame : public LibraryEvents<ProbedPortalSwapAgentGameFeatures> {};
GAME_TYPE_NAME(ProbedPortalSwapAgentGame, "ProbedPortalSwapAgentGame")

#define PROBED_LINK_FLUID_GAME(X) X(FeatureProbe, probe) LINK_FLUID_GAME_FEATURES(X)
GAME_FEATURE_LIST(ProbedLinkFluidGameFeatures, PROBED_LINK_FLUID_GAME)
class ProbedLinkFluidGame : public LinkGameDispatcher<ProbedLinkFluidGameFeatures> {};
GAME_TYPE_NAME(ProbedLinkFluidGame, "ProbedLinkFluidGame")

namespace {

// PlayBundled starts a level and fetches the user, and RunToResult steps frames while the agent
// plays. The link variant is checked through Start alone, as it needs no result.
class FluidAndPortalGames : public FeatureBoard {
 protected:
  template <class Game>
  void PlayBundled(const std::string& id) {
    keepReshuffle = true;
    updateAll = true;
    StartBundled<Game>(id);
    user = Injector::Get<User>().get();
    // Replaced once the game has started, so the result read by RunToResult comes from this run.
    user->state = std::make_shared<User::State>();
  }
  // Returns false when the frame limit passes without a result. A result that is already set costs
  // no frame.
  bool RunToResult(int frameLimit) {
    for (int i = 0; i < frameLimit && user->state->gameResult == GameResult::None; ++i) Frame();
    return user->state->gameResult != GameResult::None;
  }
  // Every path runs from its spawner to its own receiver.
  void ExpectPathsEndAtTheirReceivers(std::size_t count) {
    const auto& paths = Injector::Get<FluidTrickling>()->FluidPaths();
    // A failed ASSERT leaves this helper but not the test that called it, which carries on with
    // its next line.
    ASSERT_EQ(paths.size(), count);
    for (const auto& path : paths) {
      // Points are ordered along the flow, with the spawner's cell first and the receiver's cell
      // last.
      EXPECT_EQ(path->points.front(), path->spawner->gridPosition());
      EXPECT_EQ(path->points.back(), path->receiver->gridPosition()) << "path " << path->id;
    }
  }

  engine::TempDataRoot dataRoot;  // the flow saves the player's level index on a win
  // Borrowed from the injector and null until PlayBundled has run.
  User* user = nullptr;
};

TEST_F(FluidAndPortalGames, the_swap_agent_plays_the_fluid_pipes_to_a_result) {
  PlayBundled<ProbedSwapFluidAgentGame>("Fluid Pipes");
  // FluidTrickling takes the place of TricklingSystem in this variant; the two must not be wired
  // together.
  EXPECT_FALSE(Injector::EventsHas<TricklingSystem>()) << "one trickling feature per game";
  ExpectPathsEndAtTheirReceivers(4);
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_NE(user->state->gameResult, GameResult::None);
  EXPECT_GT(round->movesMade, 0);
  EXPECT_GT(round->objectiveProgress.at(0)->currentAmount, 0);
  // Nothing stands on a receiver or a hole, and every piece stands on a path.
  ASSERT_TRUE(RunUntilSettled(64 * 10));
  // The lookup is keyed by cell, so the pieces have to be at rest before their grid positions are
  // compared with it.
  const auto& lookup = Injector::Get<FluidTrickling>()->positionLookup;
  for (const auto& e : pool->entities)
    if (e->layer == Layer::Item) {
      EXPECT_TRUE(lookup.contains(e->gridPosition())) << e->ToString();
    }
}

TEST_F(FluidAndPortalGames, the_swap_agent_plays_the_portal_pair_to_a_result_with_pieces_going_through) {
  PlayBundled<ProbedPortalSwapAgentGame>("Portal Pair");
  ASSERT_TRUE(Injector::EventsHas<Portal>());
  // The cells come from the bundled level: the entrance is in the bottom row of column 1 and the
  // exit in row 6 of column 4.
  const auto entrance = grid->GetField(1, 0), exit = grid->GetField(4, 6);
  ASSERT_TRUE(Portal::IsPortalEntrance(entrance) && Portal::IsPortalExit(exit));
  EXPECT_EQ(entrance->portal.other, exit);
  ASSERT_TRUE(RunToResult(64 * 240));
  EXPECT_GT(round->movesMade, 0);
  // The result can arrive while a piece is still passing through, so the board settles before the
  // leftover copies are looked for.
  ASSERT_TRUE(RunUntilSettled(64 * 10));
  // The probe's text holds the event, the entity type and the cell, so this counts arrivals at the
  // entrance (1,0) alone.
  EXPECT_GT(probe->Count("EntityArrived PortalDisappearingItem(1,0)"), 0u) << "pieces went through the portal";
  for (const auto& e : pool->entities) EXPECT_NE(e->type, "PortalDisappearingItem") << "every copy went";
  // Rows 0 to 5 lie below the exit cell in row 6.
  for (int y = 0; y < 6; ++y) EXPECT_TRUE(Item(4, y)) << "the exit's column is full, row " << y;
}

TEST_F(FluidAndPortalGames, the_link_game_has_its_fluid_variant_and_portals) {
  // Rows are written top first: the spawners "s" fill row 2 and the receivers "r" fill row 0.
  // Three columns give three paths, and row 1 is the row left between their ends.
  Start<ProbedLinkFluidGame>(FeatureLevel{{"||", "||", "||"}, {"s|s|s", "||", "r|r|r"}});
  EXPECT_TRUE(Injector::EventsHas<FluidTrickling>());
  EXPECT_TRUE(Injector::EventsHas<FluidSpawnerReceiver>());
  EXPECT_TRUE(Injector::EventsHas<Portal>());
  EXPECT_FALSE(Injector::EventsHas<TricklingSystem>());
  ExpectPathsEndAtTheirReceivers(3);
  ASSERT_TRUE(RunUntilSettled());
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(Item(x, 1)) << "filled along the paths, column " << x;
}

}  // namespace
