#include <gtest/gtest.h>

#include "round/gems/invalid_gem_group_handler_feature.h"
#include "round/gems/testing/round_board.h"
#include "round/statistics/ingame_statistics_tracker_feature.h"

// A taker ahead of the default one that claims every blue group and removes nothing.
class BlueTaker : public GoldDustGemGroupHandler {
 public:
  int taken = 0;
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>&,
                              EntitySet& additionalGems) override {
    additionalGems = EntitySet();
    if (item->color != EntityColor::Blue) return false;
    ++taken;
    return true;
  }
};
GAME_TYPE_NAME(BlueTaker, "BlueTaker")

namespace {

struct Taps : RoundBoard {
  const IngameStatisticsModel& Statistics() {
    return *static_cast<IngameStatisticsTrackerFeature&>(*Injector::Get<IngameStatisticsTracker>()).Model();
  }
  int Score() { return Injector::Get<ScoreSystem>()->Score(); }
  InvalidGemGroupHandlerFeature& Misclicks() {
    return static_cast<InvalidGemGroupHandlerFeature&>(*Injector::Get<InvalidGemGroupHandler>());
  }
};

TEST_F(Taps, a_group_of_three_or_more_is_removed_scored_and_the_refill_fills_the_board_again) {
  // An L of five reds; two more reds touch it only diagonally.
  Start({"2135",
         "1234",
         "1451",
         "1113"});
  Tap(1, 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2135", ".234", ".451", "...3"}));
  EXPECT_EQ(IngameStatisticsTrackerFeature::GemsRemovedOf(Statistics(), EntityColor::Red), 5);
  EXPECT_EQ(Statistics().TotalGemsRemoved(), 5);
  EXPECT_EQ(Statistics().FiveGroupsDissolved, 1);
  EXPECT_GT(Score(), 0);
  Settle();
  EXPECT_TRUE(Full());
  EXPECT_EQ(Statistics().Score, Score());
  EXPECT_FALSE(Statistics().MisplayDetected);
  // The gems above fell straight down; the diagonal reds are still there.
  EXPECT_EQ(Rows()[3], "2453");
  EXPECT_EQ(Rows()[2].substr(1), "231");
  EXPECT_EQ(Rows()[1][1], '1');
}

TEST_F(Taps, a_pair_is_a_misclick_and_a_diagonal_gem_does_not_join_it) {
  Start({"2345",
         "3112",
         "4531",
         "2343"});
  Tap(1, 2);
  EXPECT_TRUE(Full());
  EXPECT_EQ(Rows()[1], "3112");
  EXPECT_TRUE(Statistics().MisplayDetected);
  EXPECT_EQ(Score(), 0);
}

TEST_F(Taps, a_misclick_greys_for_one_second_from_the_latest_tap_on_it) {
  Start({"2345",
         "3112",
         "4353",
         "2143"});
  Tap(1, 2);
  ASSERT_EQ(Misclicks().DelayStack().size(), 1u);
  Seconds(0.6f);
  Tap(2, 2);  // the same pair again
  ASSERT_EQ(Misclicks().DelayStack().size(), 1u);
  Seconds(0.9f);
  EXPECT_EQ(Misclicks().DelayStack().size(), 1u);  // 1.5 s after the first tap, 0.9 s after the second
  Seconds(0.2f);
  EXPECT_TRUE(Misclicks().DelayStack().empty());
  EXPECT_TRUE(Full());
}

TEST_F(Taps, a_tap_on_a_moving_gem_does_nothing) {
  Start({"2345",
         "3111",
         "4152",
         "2343"});
  Tap(1, 3);  // removes nothing: a single gem... no: (1,3) is 3, a one-gem group, a misclick
  Frame();
  Misclicks();
  const bool misplay = Statistics().MisplayDetected;
  EXPECT_TRUE(misplay);
  Tap(1, 2);  // the reds go
  Frame();
  // The 3 above the removed reds is falling now: a tap on it is ignored entirely.
  const auto falling = grid->GetItem(1, 1);  // filed at its target
  ASSERT_TRUE(falling && falling->move.active);
  const int groupsBefore = Statistics().SmallGroupsDissolved + Statistics().FiveGroupsDissolved;
  Frame({TouchAt(falling->position.x, falling->position.y)});
  EXPECT_EQ(Statistics().SmallGroupsDissolved + Statistics().FiveGroupsDissolved, groupsBefore);
  EXPECT_EQ(Misclicks().DelayStack().size(), 1u);
}

TEST_F(Taps, two_touches_beginning_in_one_frame_remove_both_groups_in_turn) {
  Start({"1112",
         "3345",
         "2223",
         "4545"});
  Frame({TouchAt(0, 3), TouchAt(2, 1)});
  Frame();
  EXPECT_EQ(Statistics().TotalGemsRemoved(), 6);
  EXPECT_EQ(Statistics().SmallGroupsDissolved, 2);
  // A touch that did not begin in this frame is no tap.
  Frame({TouchAt(0, 2, engine::TouchPhase::Moved)});
  EXPECT_EQ(Statistics().TotalGemsRemoved(), 6);
}

TEST_F(Taps, the_first_taker_that_takes_a_group_ends_the_chain) {
  Injector::Bind<GoldDustGemGroupHandler, BlueTaker>();
  Start({"3345",
         "3112",
         "4512",
         "2343"});
  auto& taker = static_cast<BlueTaker&>(*Injector::Get<GoldDustGemGroupHandler>());
  Tap(0, 3);  // three blues: the first taker claims them, the default taker never sees them
  EXPECT_EQ(taker.taken, 1);
  EXPECT_TRUE(Full());
  EXPECT_EQ(Statistics().SmallGroupsDissolved, 1);  // still a valid group for everyone after the chain
  EXPECT_EQ(Score(), 0);
  Tap(1, 2);  // reds go past it to the default taker
  EXPECT_EQ(taker.taken, 1);
  EXPECT_FALSE(Full());
  EXPECT_GT(Score(), 0);
}

}  // namespace
