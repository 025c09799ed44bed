#include <gtest/gtest.h>

#include "round/effects/bind_board_play_features.h"
#include "round/gems/testing/round_board.h"
#include "round/statistics/ingame_statistics_tracker_feature.h"

namespace {

struct GameModes : RoundBoard {
  void SetUp() override {
    RoundBoard::SetUp();
    BindEffectFeatures();
  }
  const IngameStatisticsModel& Statistics() {
    return *static_cast<IngameStatisticsTrackerFeature&>(*Injector::Get<IngameStatisticsTracker>()).Model();
  }
  // Five reds in a row at the bottom, a pair of blues above.
  void StartFive() {
    Start({"2545",
           "3313",
           "2425",
           "1111"});
  }
};

TEST_F(GameModes, the_coin_taker_takes_groups_in_its_mode_and_scores_coins) {
  mode = GameMode::GemsAsCoins;
  StartFive();
  Tap(1, 2);  // a pair is declined by every taker: a misclick
  EXPECT_TRUE(Statistics().MisplayDetected);
  EXPECT_EQ(Injector::Get<ScoreSystem>()->Score(), 0);
  // Portrait balance: 2 coins a gem, rounded up.
  Tap(0, 0);
  EXPECT_EQ(Statistics().SpecialMissionRewardCoins, 8);
  EXPECT_EQ(Statistics().TotalGemsRemoved(), 4);
  EXPECT_EQ(Injector::Get<ScoreSystem>()->Score(), 8);
}

TEST_F(GameModes, the_gold_dust_taker_scores_gold_dust_halves_to_even) {
  mode = GameMode::CollectGoldDust;
  Start({"2345",
         "3413",
         "2425",
         "1111"});
  Tap(3, 0);
  // 0.65 x 4 = 2.6 gold dust, to 3; the rewards follow the score in hundredths of a whole.
  EXPECT_EQ(Injector::Get<ScoreSystem>()->Score(), 3);
  EXPECT_EQ(Statistics().SpecialMissionRewardCoins, 0);
}

TEST_F(GameModes, outside_their_modes_both_decline_and_the_default_taker_scores) {
  StartFive();
  Tap(0, 0);
  EXPECT_EQ(Statistics().SpecialMissionRewardCoins, 0);
  EXPECT_EQ(Statistics().SpecialMissionRewardGold, 0);
  EXPECT_EQ(Statistics().TotalGemsRemoved(), 4);
  EXPECT_GT(Injector::Get<ScoreSystem>()->Score(), 8);
}

}  // namespace
