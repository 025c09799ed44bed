// The swap and link games' levels of the bundled level list, played headless to their
// result within a frame limit: the swap levels by SimpleAgent, the link level by chains
// the test picks and drags through the touch list. Each run is recorded (the seed, the
// touches of every frame and the agent's swaps at the frame they were made) and replayed
// on a fresh board without the agent, which must end on the same board, moves and result.
#include <gtest/gtest.h>

#include <algorithm>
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

#define RECORDED_SWAP_AGENT_GAME(X) X(FeatureProbe, probe) SWAP_AGENT_GAME_FEATURES(X)
GAME_FEATURE_LIST(RecordedSwapAgentGameFeatures, RECORDED_SWAP_AGENT_GAME)
class RecordedSwapAgentGame : public LibraryEvents<RecordedSwapAgentGameFeatures> {};
GAME_TYPE_NAME(RecordedSwapAgentGame, "RecordedSwapAgentGame")

#define RECORDED_SWAP_GAME(X) X(FeatureProbe, probe) SWAP_GAME_FEATURES(X)
GAME_FEATURE_LIST(RecordedSwapGameFeatures, RECORDED_SWAP_GAME)
class RecordedSwapGame : public LibraryEvents<RecordedSwapGameFeatures> {};
GAME_TYPE_NAME(RecordedSwapGame, "RecordedSwapGame")

#define RECORDED_LINK_GAME(X) X(FeatureProbe, probe) LINK_GAME_FEATURES(X)
GAME_FEATURE_LIST(RecordedLinkGameFeatures, RECORDED_LINK_GAME)
class RecordedLinkGame : public LinkGameDispatcher<RecordedLinkGameFeatures> {};
GAME_TYPE_NAME(RecordedLinkGame, "RecordedLinkGame")

namespace {

// What a run was given, frame by frame.
struct BoardRecording {
  struct Swap {
    int frame;  // made at the end of this frame (the agent acts from the settled event)
    IntVector2 from, to;
  };
  std::int32_t seed = 0;
  std::vector<std::vector<TouchItem>> touches;  // one entry a frame
  std::vector<Swap> swaps;
};

// What a run ended with.
struct Outcome {
  std::vector<std::string> board;
  std::int32_t movesMade = 0;
  GameResult result = GameResult::None;
  std::vector<std::int32_t> objectives;  // the shown amounts
  int frames = 0;
  bool operator==(const Outcome& o) const {
    return board == o.board && movesMade == o.movesMade && result == o.result && objectives == o.objectives &&
           frames == o.frames;
  }
};

class BundledLibraryLevels : public FeatureBoard {
 protected:
  template <class Game>
  void Begin(const std::string& levelId, std::int32_t runSeed) {
    seed = runSeed;
    Release();
    Prepare();
    keepReshuffle = true;
    updateAll = true;
    StartBundled<Game>(levelId);
    user = Injector::Get<User>().get();
    user->state = std::make_shared<User::State>();
  }
  // One frame with the touches, recorded; an agent's swap made in it is noted.
  void Step(const std::vector<TouchItem>& touches = {}) {
    const auto swapsBefore = std::count(sounds->played.begin(), sounds->played.end(), "swap");
    Frame(touches);
    recording.touches.push_back(touches);
    if (std::count(sounds->played.begin(), sounds->played.end(), "swap") == swapsBefore + 1 && touches.empty())
      for (const auto& e : pool->entities)
        if (e->swap.active && e->swap.originator)
          recording.swaps.push_back({static_cast<int>(recording.touches.size()) - 1, e->swap.from, e->move.target});
  }
  bool Decided() const { return user->state->gameResult != GameResult::None; }
  // Frames until the level has a result and its end event has come.
  bool StepToResult(int frameLimit) {
    for (int i = 0; i < frameLimit && !Decided(); ++i) Step();
    for (int i = 0; i < 64; ++i) Step();  // the end event, 0.5 s later
    return Decided();
  }
  Outcome Result() const {
    Outcome o;
    o.board = Items();
    o.movesMade = round->movesMade;
    o.result = user->state->gameResult;
    for (const auto& objective : round->objectiveProgress) o.objectives.push_back(objective->currentAmountVisual);
    o.frames = static_cast<int>(recording.touches.size());
    return o;
  }
  // The recording played on a fresh board of the game without the agent.
  template <class Game>
  Outcome Replay(const std::string& levelId, const BoardRecording& r) {
    Begin<Game>(levelId, r.seed);
    std::size_t next = 0;
    for (std::size_t f = 0; f < r.touches.size(); ++f) {
      Frame(r.touches[f]);
      for (; next < r.swaps.size() && r.swaps[next].frame == static_cast<int>(f); ++next) {
        PossibleMove move;
        move.origin = grid->GetItem(r.swaps[next].from);
        move.target = grid->GetItem(r.swaps[next].to);
        Injector::Get<ExecuteMoveController>()->Execute(move);
      }
    }
    EXPECT_EQ(next, r.swaps.size());
    Outcome o = Result();
    o.frames = static_cast<int>(r.touches.size());
    return o;
  }

  engine::TempDataRoot dataRoot;  // the flow saves the player's level index on a win
  User* user = nullptr;
  BoardRecording recording;
};

TEST_F(BundledLibraryLevels, the_simple_agent_wins_swap_sprint_and_the_recording_replays_it) {
  recording.seed = 21;
  Begin<RecordedSwapAgentGame>("Swap Sprint", recording.seed);
  ASSERT_TRUE(StepToResult(64 * 90));
  const Outcome played = Result();
  EXPECT_EQ(played.result, GameResult::Won);
  EXPECT_LE(played.movesMade, 20);
  EXPECT_EQ(static_cast<int>(recording.swaps.size()), played.movesMade) << "every move the agent's";
  EXPECT_GE(played.objectives.at(0), 60);
  EXPECT_EQ(Injector::Get<OnlyCoreGameFlow>()->user, user) << "the flow's user took the result";
  EXPECT_EQ(sounds->played.back(), "win");

  const Outcome replayed = Replay<RecordedSwapGame>("Swap Sprint", recording);
  EXPECT_EQ(replayed, played);
  EXPECT_EQ(replayed.board, played.board);
}

TEST_F(BundledLibraryLevels, the_simple_agent_runs_out_of_moves_on_swap_marathon_and_the_recording_replays_it) {
  recording.seed = 5;
  Begin<RecordedSwapAgentGame>("Swap Marathon", recording.seed);
  ASSERT_TRUE(StepToResult(64 * 60));
  const Outcome played = Result();
  EXPECT_EQ(played.result, GameResult::OutOfMoves);
  EXPECT_EQ(played.movesMade, 5);
  EXPECT_LT(played.objectives.at(0), 200);
  EXPECT_EQ(sounds->played.back(), "outOfMoves");

  const Outcome replayed = Replay<RecordedSwapGame>("Swap Marathon", recording);
  EXPECT_EQ(replayed, played);
}

TEST_F(BundledLibraryLevels, chains_win_link_garden_without_counting_moves_and_the_recording_replays_them) {
  recording.seed = 9;
  Begin<RecordedLinkGame>("Link Garden", recording.seed);
  int chains = 0;
  for (int frames = 0; !Decided() && frames < 64 * 60; ++frames) {
    if (!Settled()) {
      Step();
      continue;
    }
    const auto chain = FindChain(*grid);
    ASSERT_FALSE(chain.empty()) << "a settled link board keeps a chain";
    std::vector<engine::Vector2> points;
    for (const auto& c : chain) points.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
    Step({TouchAt(points.front(), engine::TouchPhase::Began)});
    for (std::size_t i = 1; i < points.size(); ++i) Step({TouchAt(points[i], engine::TouchPhase::Moved)});
    Step({TouchAt(points.back(), engine::TouchPhase::Ended)});
    ++chains;
  }
  ASSERT_TRUE(StepToResult(64 * 5));
  const Outcome played = Result();
  EXPECT_EQ(played.result, GameResult::Won);
  EXPECT_EQ(played.movesMade, 0) << "chains count no moves";
  EXPECT_GE(played.objectives.at(0), 15);
  EXPECT_GE(chains, 5);

  const Outcome replayed = Replay<RecordedLinkGame>("Link Garden", recording);
  EXPECT_EQ(replayed, played);
}

}  // namespace
