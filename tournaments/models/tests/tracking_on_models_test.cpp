/*
 * Checks the tournament values put into end-of-round tracking data against standings that went the
 * whole way from scripted server answers through the real models. The script is set before the
 * refreshes, and the player's own scores are applied separately because the weekly ranking takes
 * them from the player model. Each tracking call then reads what its model holds at that moment.
 */
#include <gtest/gtest.h>

#include "round/handover/ingame_statistics_model.h"
#include "telemetry/tournament_tracking/send_tournament_tracking_calls.h"
#include "tournaments/models/tests/tournament_fixture.h"

namespace {
using tournament_models_testing::TournamentModelsTest;
using Zintu::Services::Tracking::ParameterMap;

// The tournament facts of an end-of-round event, read from the real models.
TEST_F(TournamentModelsTest, round_tracking_reads_the_standings_of_the_real_models) {
  Script([](auto& p) {
    p.leagueScore = 400;
    p.leagueOpponents = {{"friend-1", 700}, {"friend-2", 100}};
    p.battleScore = 300;
    p.blueUsers = {{"mate", 500}};
  });
  StartModels();
  UpdateFromGameStateTransaction::GameState state;
  // The two highscores differ on purpose: 1000 decides the weekly rank and the gaps, while 4000
  // shows up as the maximum score.
  state.WeekHighscore = 1000;
  state.AllTimeHighscore = 4000;
  Apply<UpdateFromGameStateTransaction>(state, "test");
  ASSERT_TRUE(Refresh(*wt));
  ASSERT_TRUE(Refresh(*gt));
  ASSERT_TRUE(Refresh(*tb));

  IngameStatisticsModel round;
  // A missing key becomes a visible text, so a failed check shows the gap instead of reading an
  // entry that is not there.
  auto text = [](const ParameterMap& data, const std::string& key) {
    return data.Contains(key) ? data.TextOf(key) : "<absent>";
  };
  auto weekly = factory.Get<WtSendTournamentTrackingCalls>()->BuildEoR(round);
  EXPECT_EQ(text(weekly, "tn_rank_pit"), "2");
  EXPECT_EQ(text(weekly, "tn_max_score_pit"), "4000");  // the all-time highscore of the own row
  EXPECT_EQ(text(weekly, "tn_score_diff_up_pit"), "200");  // friend-1's 1200
  EXPECT_EQ(text(weekly, "tn_score_diff_down_pit"), "100");  // friend-2's 900

  // With 700, 400 and 100 the player is second, and the gap upwards is 700 - 400 = 300.
  auto league = factory.Get<GtSendTournamentTrackingCalls>()->BuildEoR(round);
  EXPECT_EQ(text(league, "tournament_id"), "group-1");
  EXPECT_EQ(text(league, "tn_category"), "Silver");
  EXPECT_EQ(text(league, "tn_rank_pit"), "2");
  EXPECT_EQ(text(league, "tn_max_score_pit"), "400");
  EXPECT_EQ(text(league, "tn_score_diff_up_pit"), "300");

  auto battle = factory.Get<TbSendTournamentTrackingCalls>()->BuildEoR(round);
  EXPECT_EQ(text(battle, "tournament_id"), "battle-1");
  EXPECT_EQ(text(battle, "tn_rank_pit"), "2");
  EXPECT_EQ(text(battle, "tn_max_score_pit"), "300");
  EXPECT_EQ(text(battle, "tb_total_score"), "400");
}

}  // namespace
