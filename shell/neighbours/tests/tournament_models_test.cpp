#include "shell/neighbours/tournament_models.h"

#include <gtest/gtest.h>

namespace {

TEST(TeamBattleTeamTest, score_is_the_mean_high_score_rounded_up) {
  struct Case {
    std::vector<std::int64_t> scores;
    std::int64_t expected;
  };
  const Case cases[] = {{{}, 0}, {{7}, 7}, {{10, 11}, 11}, {{10, 10, 11}, 11}, {{9, 9, 9}, 9},
                        {{3'000'000'000, 3'000'000'001}, 3'000'000'001}};
  for (const auto& c : cases) {
    TeamBattleTeam team;
    team.playerHighscores = c.scores;
    EXPECT_EQ(team.GetScore(), c.expected);
  }
}

TEST(TournamentModelsTest, without_a_tournament_layer_nothing_is_open_and_navigation_keeps_its_order) {
  TeamBattleModel battle;
  EXPECT_EQ(battle.GetState(), TeamBattleModel::State::Locked);
  EXPECT_FALSE(battle.MeetsMinimumRequirements());
  EXPECT_EQ(WeeklyTournamentModel().GetMainPlayerRank(), 0);
  TournamentNavigation navigation;
  navigation.Initialize();
  EXPECT_EQ(navigation.Entries(), (std::vector<TournamentMode>{TournamentMode::Weekly, TournamentMode::TeamBattle,
                                                               TournamentMode::GlobalTournament}));
}

}  // namespace
