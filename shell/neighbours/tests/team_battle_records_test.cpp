/*
 * Checks the arithmetic of charm tables and teams, and that unreadable settings throw. The charm
 * tests build tables from bare goals; the team test reads its settings from JSON and gives both
 * players that one configuration, against which their charm counts are measured. The expected
 * numbers pin down edges such as empty tables, equal goals and a mean at the integer limit.
 */
#include "shell/neighbours/team_battle_records.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/runtime/exceptions.h"

namespace {

// Entry i gets the bonus 0.1 * (i + 1), so goals {5, 15, 30} carry 0.1, 0.2 and 0.3, and a bonus
// shows which level was reached.
TeamBattleCharmConfiguration Table(std::vector<std::int32_t> goals) {
  std::vector<TeamBattleCharmConfiguration::LevelEntry> entries;
  for (std::size_t i = 0; i < goals.size(); ++i) entries.push_back({goals[i], 0.1f * static_cast<float>(i + 1)});
  return TeamBattleCharmConfiguration(std::move(entries));
}

TEST(TeamBattleCharmTest, levels_goals_progress_and_bonus_of_a_table) {
  const auto table = Table({5, 15, 30});
  struct Case {
    std::int32_t count, level, current, last;
    float progress, bonus;
  };
  // A goal is reached at equality: 4 is level 0 and 5 is level 1, where progress restarts at 0.
  // Count 20 lies between 15 and 30, so progress is (20 - 15) / 15 = 1/3. Past the last goal the
  // same span goes on unclamped: (45 - 15) / 15 = 2.
  const Case cases[] = {
      {0, 0, 5, 0, 0.f, 0.f},     {4, 0, 5, 0, 0.8f, 0.f},    {5, 1, 15, 5, 0.f, 0.1f},
      {20, 2, 30, 15, 1.f / 3, 0.2f}, {30, 3, 30, 15, 1.f, 0.3f}, {45, 3, 30, 15, 2.f, 0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(table.GetLevel(c.count), c.level);
    EXPECT_EQ(table.GetCurrentGoal(c.count), c.current);
    EXPECT_EQ(table.GetLastGoal(c.count), c.last);
    EXPECT_FLOAT_EQ(table.GetLevelProgress(c.count), c.progress);
    EXPECT_FLOAT_EQ(table.GetBonus(c.count), c.bonus);
    EXPECT_EQ(table.IsMaxedOut(c.count), c.level == 3);
  }
  EXPECT_EQ(table.GetMaxCount(), 30);
  EXPECT_EQ(TeamBattleCharmConfiguration().GetMaxCount(), 0);
}

TEST(TeamBattleCharmTest, short_tables_read_no_entry_outside_them) {
  const auto one = Table({4});
  EXPECT_EQ(one.GetLastGoal(9), 0);  // no entry before the last
  EXPECT_EQ(one.GetCurrentGoal(9), 4);
  EXPECT_FLOAT_EQ(one.GetLevelProgress(9), 9.f / 4);
  // Two equal goals: a level without width is complete once reached, empty before.
  const auto flat = Table({0, 0});
  EXPECT_EQ(flat.GetLevel(0), 2);
  EXPECT_FLOAT_EQ(flat.GetLevelProgress(0), 1.f);
  const auto none = TeamBattleCharmConfiguration();
  EXPECT_EQ(none.GetLevel(3), 0);
  EXPECT_FLOAT_EQ(none.GetLevelProgress(3), 0.f);
  EXPECT_EQ(none.GetCurrentGoal(3), 0);
}

TEST(TeamBattleTeamTest, score_is_the_single_precision_mean_rounded_up_and_bonus_counts_maxed_charms) {
  auto configuration = std::make_shared<TeamBattleConfiguration>();
  configuration->InitializeWithJson(R"({"charm_levels": {
      "round_charm": [{"Goal": 1, "Bonus": 0.1}], "boost_charm": [{"Goal": 2, "Bonus": 0.05}],
      "daily_charm": [{"Goal": 1, "Bonus": 0.02}, {"Goal": 2, "Bonus": 0.04}]},
      "rewards": {"base": {"gold": 10, "coins": 1000}, "increase": {"gold": 1, "coins": 100}}})");
  struct Case {
    std::vector<std::int32_t> highscores;
    std::int32_t score;
  };
  // 100 and 101 average 100.5 and give 101; 31 / 3 is about 10.33 and gives 11, so any fraction
  // rounds up. The last case has a sum beyond 32 bits and a mean that single precision rounds to
  // 2^31, one more than the result type holds, so the score must stop at the maximum.
  const Case cases[] = {{{}, 0},        {{7}, 7},        {{100, 101}, 101},
                        {{9, 9, 9}, 9}, {{10, 10, 11}, 11},
                        {{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
                         std::numeric_limits<std::int32_t>::max()}};
  for (const auto& c : cases) {
    TeamBattleTeam team;
    for (auto h : c.highscores) team.Players.push_back(std::make_shared<TeamBattlePlayer>(std::nullopt, 0, 0, 0, h));
    EXPECT_EQ(team.GetScore(), c.score) << c.highscores.size();
  }

  TeamBattleTeam team;
  auto maxed = std::make_shared<TeamBattlePlayer>(FacebookUserData("a", "A", "A", ""), 1, 2, 1, 50);
  auto other = std::make_shared<TeamBattlePlayer>(FacebookUserData("b", "B", "B", ""), 1, 0, 0, 80);
  maxed->_configuration = other->_configuration = configuration;
  team.Players = {maxed, other};
  EXPECT_EQ(maxed->GetMaxedCharmsCount(), 2);  // round and boost; daily stands at 1 of 2
  // Each charm adds the bonus of the level it has reached; daily counts with its first entry,
  // 0.02, though it is not maxed.
  EXPECT_FLOAT_EQ(maxed->GetCharmBonus(), 0.1f + 0.05f + 0.02f);
  EXPECT_EQ(maxed->GetSumOfCharmLevels(), 3);
  // Three maxed charms in the team: two of the first player and the other's round charm, whose
  // goal is 1.
  EXPECT_FLOAT_EQ(team.GetTeamBonus(), 0.05f * 3);
  EXPECT_EQ(team.GetPlayerRank(maxed.get()), 2);  // sorted in place, highest first
  // Relies on the GetPlayerRank call above, which moved the player with 80 ahead of the one with
  // 50.
  EXPECT_EQ(team.Players.front(), other);
  TeamBattlePlayer stranger;
  EXPECT_EQ(team.GetPlayerRank(&stranger), 0);
  EXPECT_EQ(maxed->ToString(), "a: Daily 1 | Round 1 | Boost 2");
  EXPECT_EQ(configuration->RewardsIncrement.Coins, 100);
}

TEST(TeamBattleConfigurationTest, settings_that_do_not_read_fail) {
  TeamBattleConfiguration configuration;
  EXPECT_ANY_THROW(configuration.InitializeWithJson("not json"));
  // Valid JSON this time, but a number stands where the charm tables belong.
  EXPECT_ANY_THROW(configuration.InitializeWithJson(R"({"charm_levels": 3})"));
}

}  // namespace
