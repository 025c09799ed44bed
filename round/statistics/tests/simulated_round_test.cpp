/*
 * Plays a seeded round of random taps, checks that its totals agree, then replays the recorded
 * taps and expects the same score, gems and final board. Both runs go through the same method,
 * which sets the board up, seeds it, feeds the touches frame by frame and tears it down. The
 * recording is the only thing passed from the first run to the second.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "round/gems/testing/round_board.h"
#include "round/hints/bind_hint_features.h"

namespace {

// A minute of random taps (the taps drawn from their own seeded generator, the board's
// choices from the board's), recorded as (frame, cell) so that it can be played again.
struct SimulatedRound : RoundBoard {
  // Holds copies, so the results can still be compared after the board is torn down.
  struct Outcome {
    int score;
    int gems;
    int groups;
    bool misplay;
    std::vector<std::string> rows;
  };
  std::vector<std::pair<int, IntVector2>> recording;

  Outcome Play(bool record) {
    SetUp();
    BindHintFeatures();
    // Seeded with the same number before Start in both runs; otherwise the board's random choices
    // could differ and the replay would drift away.
    engine::Random::Shared().InitState(21);
    Start({"1122334", "4455112", "3344551", "2211334", "5544223", "1133445", "2255113", "4411552"});
    std::mt19937 taps(7);
    const int frames = 60 * 64;
    std::size_t next = 0;
    for (int frame = 0; frame < frames; ++frame) {
      std::vector<TouchItem> touches;
      // Over 3840 frames, a tap on every ninth gives 427 taps. The replay draws none and relies on
      // the recording.
      if (record && frame % 9 == 0) {
        const IntVector2 cell(static_cast<int>(taps() % 7), static_cast<int>(taps() % 8));
        recording.emplace_back(frame, cell);
      }
      // While recording, this picks up the tap added just above, so both runs pass touches to the
      // board by the same path.
      while (next < recording.size() && recording[next].first == frame) {
        touches.push_back(TouchAt(static_cast<float>(recording[next].second.x),
                                  static_cast<float>(recording[next].second.y)));
        ++next;
      }
      Frame(touches);
    }
    const auto& m = *static_cast<IngameStatisticsTrackerFeature&>(*Injector::Get<IngameStatisticsTracker>()).Model();
    Outcome outcome{Injector::Get<ScoreSystem>()->Score(), m.TotalGemsRemoved(),
                    m.SmallGroupsDissolved + m.FiveGroupsDissolved + m.BigGroupsDissolved, m.MisplayDetected, Rows()};
    EXPECT_EQ(m.Score, outcome.score);
    int byColour = 0;
    for (const auto& [color, count] : m.GemsRemoved) byColour += count;
    EXPECT_EQ(byColour, outcome.gems);
    TearDown();
    return outcome;
  }
};

TEST_F(SimulatedRound, a_minute_of_random_taps_adds_up_and_its_recording_replays_to_the_same_round) {
  const Outcome first = Play(true);
  EXPECT_GT(first.gems, 100);
  // Groups of 6 to 8 gems are missing from the group count but not from the gems, so the bound
  // holds with them too.
  EXPECT_GE(first.gems, 3 * first.groups);
  EXPECT_TRUE(first.misplay);
  EXPECT_GT(first.score, 0);
  const Outcome replay = Play(false);
  EXPECT_EQ(replay.score, first.score);
  EXPECT_EQ(replay.gems, first.gems);
  EXPECT_EQ(replay.rows, first.rows);
}

}  // namespace
