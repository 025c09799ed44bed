/*
 * Checks the tournament parameters at two levels. Most tests change the model doubles or counters,
 * build a parameter set through the command for a mode, and compare keys, text and order with the
 * clock pinned to one instant. The last test sends real events through the tracking rig and reads
 * them at the collector. The expected numbers follow from the fixture's rows and its sample round,
 * so a change there changes them here.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "telemetry/tournament_tracking/send_tournament_tracking_calls.h"
#include "telemetry/tournament_tracking/tournament_round_tracking_calls.h"
#include "tournament_fixture.h"
#include "../../tracking/tests/tracking_rig.h"

namespace {

using namespace tournament_testing;
using Zintu::Services::Tracking::ParameterMap;

// 2026-01-02 03:04:05 UTC.
const engine::SystemTime Now{std::chrono::seconds(1767323045)};

// Each test gets new services. They are a member, so they are built before the constructor body
// pins the clock, and the destructor body restores the system clock before they go.
struct SendTournamentTrackingCallsTest : ::testing::Test {
  TrackingServices services;
  SendTournamentTrackingCallsTest() { engine::Clock::SetUtcNow(Now); }
  ~SendTournamentTrackingCallsTest() override { engine::Clock::UseSystemClock(); }

  std::shared_ptr<SendTournamentTrackingCalls> Command(TournamentMode mode) {
    return TournamentRoundTrackingCalls::CommandFor(*services.factory, mode);
  }
  // Uses a sample round configured for the same mode as the command, so both lead to the same
  // counters.
  ParameterMap EoR(TournamentMode mode) { return Command(mode)->BuildEoR(*RoundOf(mode)); }
  // A missing key reads as "<absent>", which keeps it apart from a key that was sent with the text
  // "NULL".
  static std::string Text(const ParameterMap& data, const std::string& key) {
    return data.Contains(key) ? data.TextOf(key) : "<absent>";
  }
};

// Each case puts the player "me" at another place. The fixture sets the all-time highscore to ten
// times the week's, so a current score of "500" for a row of 50 proves which of the two was read.
// The differences use the week's scores: 90, 50, 20 gives 40 up and 30 down.
TEST_F(SendTournamentTrackingCallsTest, weekly_standing_reads_the_sorted_friends_and_the_own_all_time_highscore) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::int64_t>> rows;
    const char* current;
    const char* up;
    const char* down;
  };
  const Case cases[] = {
      {"alone", {{"me", 50}}, "500", "NULL", "NULL"},
      {"in the middle", {{"a", 90}, {"me", 50}, {"b", 20}}, "500", "40", "30"},
      {"first", {{"me", 90}, {"a", 50}}, "900", "NULL", "40"},
      {"last, equal to the one above", {{"a", 50}, {"me", 50}}, "500", "0", "NULL"},
      {"not in the list", {{"a", 90}, {"b", 50}}, "NULL", "NULL", "NULL"},
      {"empty list", {}, "NULL", "NULL", "NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The services are shared by all cases, so the rows of the previous one have to go.
    services.weekly->rows.clear();
    for (const auto& [id, score] : c.rows) services.weekly->rows.push_back(Row<WeeklyTournamentPlayerModel>(id, score));
    const ParameterMap data = EoR(TournamentMode::Weekly);
    EXPECT_EQ(Text(data, "tn_max_score_pit"), c.current);
    EXPECT_EQ(Text(data, "tn_score_diff_up_pit"), c.up);
    EXPECT_EQ(Text(data, "tn_score_diff_down_pit"), c.down);
  }
}

// Empty and missing ids must both read "NULL": the league's id is an empty string while its league
// is not set at all. The weekly tournament has no id or category of its own and relies on the
// defaults.
TEST_F(SendTournamentTrackingCallsTest, common_part_names_each_mode_with_null_for_missing_ids) {
  services.league->id = "";
  services.league->league = std::nullopt;
  services.battle->id = "";
  for (auto [mode, type, name] : {std::tuple{TournamentMode::Weekly, "0", "wt"},
                                  std::tuple{TournamentMode::GlobalTournament, "1", "gt"},
                                  std::tuple{TournamentMode::TeamBattle, "2", "tb"}}) {
    const ParameterMap data = EoR(mode);
    // Stops the test before entries()[0] is read from a map that is too short.
    ASSERT_GE(data.size(), 4u);
    // Fixes the position too: the common part opens the set, and its first key is the type.
    EXPECT_EQ(data.entries()[0].first, "tournament_type");
    EXPECT_EQ(Text(data, "tournament_type"), type);
    EXPECT_EQ(Text(data, "tournament_name"), name);
    EXPECT_EQ(Text(data, "tournament_id"), "NULL");
    EXPECT_EQ(Text(data, "tn_category"), "NULL");
  }
  services.league->id = "league-7";
  services.league->league = GlobalTournamentLeague::Platinum;
  services.battle->id = "battle-3";
  EXPECT_EQ(Text(EoR(TournamentMode::GlobalTournament), "tournament_id"), "league-7");
  // The category is the enumerator's name, not its number.
  EXPECT_EQ(Text(EoR(TournamentMode::GlobalTournament), "tn_category"), "Platinum");
  EXPECT_EQ(Text(EoR(TournamentMode::TeamBattle), "tournament_id"), "battle-3");
}

// The own entry and the list are separate sources. With "me" only in the own entry, the current
// score is 55, but no row matches, so both differences are "NULL".
TEST_F(SendTournamentTrackingCallsTest, league_score_comes_from_the_own_entry_even_when_the_list_lacks_it) {
  services.league->rows = {Row<GlobalTournamentPlayerModel>("a", 80), Row<GlobalTournamentPlayerModel>("b", 30)};
  services.league->own = Row<GlobalTournamentPlayerModel>("me", 55);
  ParameterMap data = EoR(TournamentMode::GlobalTournament);
  EXPECT_EQ(Text(data, "tn_max_score_pit"), "55");
  EXPECT_EQ(Text(data, "tn_score_diff_up_pit"), "NULL");
  EXPECT_EQ(Text(data, "tn_score_diff_down_pit"), "NULL");

  // Unsorted from the model: the league score orders it.
  services.league->rows = {Row<GlobalTournamentPlayerModel>("b", 30), Row<GlobalTournamentPlayerModel>("me", 55),
                           Row<GlobalTournamentPlayerModel>("a", 80)};
  // The rows arrive as 30, 55, 80 and are sorted to 80, 55, 30, which gives 80 - 55 = 25 up and 55
  // - 30 = 25 down.
  data = EoR(TournamentMode::GlobalTournament);
  EXPECT_EQ(Text(data, "tn_score_diff_up_pit"), "25");
  EXPECT_EQ(Text(data, "tn_score_diff_down_pit"), "25");

  // "me" is still in the list at 55, yet the current score turns "NULL", because the list is no
  // substitute for the own entry.
  services.league->own = nullptr;
  EXPECT_EQ(Text(EoR(TournamentMode::GlobalTournament), "tn_max_score_pit"), "NULL");
}

// The standing and the team score come from different data in the double: the rows from
// bluePlayers, the total from the blue team's own players with 100 and 201. The player at 120
// stands below 300, hence 180 up and nobody below.
TEST_F(SendTournamentTrackingCallsTest, team_battle_reads_the_own_team_and_adds_its_score) {
  services.battle->bluePlayers = {Row<TeamBattlePlayer>("x", 300), Row<TeamBattlePlayer>("me", 120)};
  services.battle->redPlayers = {Row<TeamBattlePlayer>("y", 900)};
  services.battle->own = services.battle->bluePlayers[1];
  services.battle->color = TeamBattleTeam::Color::Blue;
  ParameterMap data = EoR(TournamentMode::TeamBattle);
  EXPECT_EQ(Text(data, "tb_total_score"), "151");  // (100 + 201) / 2, rounded up
  EXPECT_EQ(Text(data, "tn_max_score_pit"), "120");
  EXPECT_EQ(Text(data, "tn_score_diff_up_pit"), "180");
  EXPECT_EQ(Text(data, "tn_score_diff_down_pit"), "NULL");
  // The specific part stands between the common part and the end-of-round part.
  EXPECT_EQ(data.entries()[4].first, "tb_total_score");

  // Without a colour no team is looked up, so the total is absent and the rows are empty, although
  // bluePlayers still holds "me".
  services.battle->color = std::nullopt;
  services.battle->own = nullptr;
  data = EoR(TournamentMode::TeamBattle);
  EXPECT_FALSE(data.Contains("tb_total_score"));
  EXPECT_EQ(Text(data, "tn_max_score_pit"), "NULL");
  EXPECT_EQ(Text(data, "tn_score_diff_up_pit"), "NULL");
}

// Compares the whole set, order included, so a new, missing or moved key fails here. No rows are
// given, so the score and differences are "NULL" while the rank is 3, which shows that the rank
// comes from the model and not from the list.
TEST_F(SendTournamentTrackingCallsTest, end_of_round_part_carries_the_end_the_rank_the_counters_and_the_round) {
  services.weekly->rank = 3;
  // From 2 January 03:04:05 to this end are 2 days, 9 hours, 25 minutes and 55 seconds: 172800 +
  // 33955 = 206755 seconds.
  services.weekly->end = engine::DateTime(2026, 1, 4, 12, 30, 0, 0, engine::DateTimeKind::Utc);
  services.counters->AddSpentCurrency(ResourceType::Gold, TournamentMode::Weekly, 12);
  services.counters->AddSpentCurrency(ResourceType::Coins, TournamentMode::Weekly, 300);
  services.counters->AddSpentBoost(BoostBaseType::BlackHole, TournamentMode::Weekly);
  // Belongs to another mode and must not show up: the weekly gold stays 12.
  services.counters->AddSpentCurrency(ResourceType::Gold, TournamentMode::TeamBattle, 99);
  const ParameterMap data = EoR(TournamentMode::Weekly);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"tournament_type", "0"}, {"tournament_name", "wt"}, {"tournament_id", "NULL"}, {"tn_category", "NULL"},
      {"tn_end_date", "2026-01-04T12:30:00Z"}, {"tn_remaining_time", "206755"}, {"tn_rank_pit", "3"},
      {"tn_net_rank", "NULL"}, {"tn_max_score_pit", "NULL"}, {"tn_score_diff_up_pit", "NULL"},
      {"tn_score_diff_down_pit", "NULL"}, {"tn_gold_spent_pit", "12"}, {"tn_coins_spent_pit", "300"},
      {"tn_bomb_spent_pit", "0"}, {"tn_time_spent_pit", "0"}, {"tn_color_spent_pit", "0"},
      {"tn_hole_spent_pit", "1"}, {"tn_sort_spent_pit", "0"}, {"lucky_game", "True"}, {"xp", "42"},
      {"net_coins", "17"}, {"blackhole", "1"}, {"color", "2"}, {"time", "3"}, {"sort", "4"}, {"bomb", "5"},
      {"crshdGems", "70"}, {"diamond", "2"}, {"firemode", "7"}, {"lucky_gem", "6"}};
  // Stops on a size mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(data.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(data.entries()[i].first, expected[i].first);
    EXPECT_EQ(data.TextOf(expected[i].first), expected[i].second) << expected[i].first;
  }
}

// Covers a missing, a minimum, a passed and two fractional ends. Date and remaining time treat the
// fraction differently: 3.5 seconds after 03:04:05 is 03:04:08.5, which prints as 08, while the
// remaining 3.5 rounds to 4.
TEST_F(SendTournamentTrackingCallsTest, end_dates_and_remaining_times_at_their_edges) {
  struct Case {
    const char* name;
    std::optional<engine::DateTime> end;
    const char* date;
    const char* remaining;
  };
  // The same instant as the pinned clock, so the offsets in the cases are the time left.
  const auto now = engine::DateTime(2026, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc);
  const Case cases[] = {
      {"no end date", std::nullopt, "<absent>", "-1"},
      {"the minimum date", engine::DateTime::MinValue(), "NULL", "0"},
      {"passed", now.AddSeconds(-30), "2026-01-02T03:03:35Z", "0"},
      {"2.5 s left rounds to the even 2", now.AddSeconds(2.5), "2026-01-02T03:04:07Z", "2"},
      {"3.5 s left rounds to the even 4", now.AddSeconds(3.5), "2026-01-02T03:04:08Z", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Clock::SetUtcNow(Now);
    services.weekly->end = c.end;
    const ParameterMap data = EoR(TournamentMode::Weekly);
    EXPECT_EQ(Text(data, "tn_end_date"), c.date);
    EXPECT_EQ(Text(data, "tn_remaining_time"), c.remaining);
  }
}

// Besides the final sums, this checks how far the reset reaches: building the weekly set also
// clears the league's rounds and gold. "me" at 40 below 70 gives a difference of 30, and the
// all-time score is 40 * 10 = 400.
TEST_F(SendTournamentTrackingCallsTest, end_of_tournament_reports_the_final_sums_and_clears_every_mode) {
  services.weekly->rows = {Row<WeeklyTournamentPlayerModel>("a", 70), Row<WeeklyTournamentPlayerModel>("me", 40)};
  services.weekly->rank = 2;
  auto& counters = *services.counters;
  counters.IncrementRoundsPlayed(TournamentMode::Weekly);
  counters.IncrementRoundsPlayed(TournamentMode::Weekly);
  counters.AddSpentCurrency(ResourceType::Coins, TournamentMode::Weekly, 80);
  counters.AddSpentBoost(BoostBaseType::TimeBonus, TournamentMode::Weekly);
  // Counts for the league exist only to show that another mode's tournament end removes them.
  counters.IncrementRoundsPlayed(TournamentMode::GlobalTournament);
  counters.AddSpentCurrency(ResourceType::Gold, TournamentMode::GlobalTournament, 5);

  // Every counter has to be filled before this call, since the build itself clears them.
  const ParameterMap data = Command(TournamentMode::Weekly)->BuildEoT(TournamentMode::Weekly);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"tournament_type", "0"}, {"tournament_name", "wt"}, {"tournament_id", "NULL"}, {"tn_category", "NULL"},
      {"tn_max_score_final", "400"}, {"tn_rank_final", "2"}, {"tn_score_diff_up_final", "30"},
      {"tn_score_diff_down_final", "NULL"}, {"tn_total_nb_rounds_played", "2"}, {"tn_gold_spent_final", "0"},
      {"tn_coins_spent_final", "80"}, {"tn_bomb_spent_final", "0"}, {"tn_time_spent_final", "1"},
      {"tn_color_spent_final", "0"}, {"tn_hole_spent_final", "0"}, {"tn_sort_spent_final", "0"}};
  ASSERT_EQ(data.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(data.entries()[i].first, expected[i].first);
    EXPECT_EQ(data.TextOf(expected[i].first), expected[i].second) << expected[i].first;
  }
  // The league's counters went with the weekly tournament's end.
  EXPECT_EQ(counters.GetRoundsPlayed(TournamentMode::GlobalTournament), 0);
  EXPECT_EQ(counters.GetSpentCurrencyRound(ResourceType::Gold, TournamentMode::GlobalTournament), 0);
  EXPECT_EQ(counters.GetRoundsPlayed(TournamentMode::Weekly), 0);
}

// Count is passed as a value that names no tournament. The error has to carry the parameter's
// name, so its type alone isn't enough.
TEST_F(SendTournamentTrackingCallsTest, a_mode_outside_the_three_is_an_argument_error_naming_it) {
  TournamentRoundTrackingCalls calls;
  services.context.Injector.Inject(calls);
  try {
    calls.SendSoR(TournamentMode::Count);
    // Reached only if nothing was thrown; without it a silent return would pass.
    FAIL() << "no error";
  } catch (const engine::ArgumentOutOfRangeException& error) {
    EXPECT_EQ(error.ParamName(), "tournamentMode");
  }
}

}  // namespace

namespace {

// The round tracker's events with the tournament facts, and the "eot", at the collector.
TEST(TournamentTrackingCalls, the_round_and_tournament_events_reach_the_collector_with_their_facts) {
  // Declared before the services because they run in the rig's world, which therefore also
  // outlives them.
  tracking_testing::TrackingRig rig;
  TrackingServices services(false);
  // Without a colour the team battle would leave out "tb_total_score", which is checked below.
  services.battle->color = TeamBattleTeam::Color::Blue;
  TournamentRoundTrackingCalls calls;
  services.context.Injector.Inject(calls);
  calls.SendSoR(TournamentMode::TeamBattle);
  calls.SendEoR(TournamentMode::TeamBattle, *RoundOf(TournamentMode::TeamBattle));
  TournamentRoundTrackingCalls::CommandFor(*services.factory, TournamentMode::GlobalTournament)
      ->SendEoT(TournamentMode::GlobalTournament);
  // The "eot" is sent last, so waiting for it gives the two earlier events time to arrive as well.
  // On a timeout the message lists the calls that were seen.
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("eot").size() == 1; })) << ::testing::PrintToString(rig.Calls());
  EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"sor", "eor", "eot"}));
  const std::string sor = rig.TargetsOf("sor").at(0);
  EXPECT_EQ(rig.Param(sor, "rlvl"), "0");
  EXPECT_EQ(rig.Param(sor, "rlvln"), "default");
  const std::string eor = rig.TargetsOf("eor").at(0);
  EXPECT_EQ(rig.Param(eor, "tournament_name"), "tb");
  EXPECT_EQ(rig.Param(eor, "tb_total_score"), "151");
  // The collector sees the flag as "1", while the map's own text for it is "True".
  EXPECT_EQ(rig.Param(eor, "lucky_game"), "1");
  EXPECT_EQ(rig.Param(eor, "crshdGems"), "70");
  const std::string eot = rig.TargetsOf("eot").at(0);
  EXPECT_EQ(rig.Param(eot, "tournament_name"), "gt");
  // No league round was counted here; the round sent above belonged to the team battle.
  EXPECT_EQ(rig.Param(eot, "tn_total_nb_rounds_played"), "0");
}

}  // namespace
