/*
 * Checks that the tracker counts rounds, boosts and currency per mode, and that the counts come
 * back from PlayerPrefs in a new tracker. The tests use a fixture with its own temporary data
 * root, and most of them play one fixed set of three rounds. Expected values are compared first in
 * memory, then after Restart, which can see only what was stored. The other tests cover a killed
 * process, a reset, the stored text and a store that cannot be used.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/persistence/common_serializer.h"
#include "telemetry/tournament_tracking/game_tournament_tracking.h"

namespace {

using Mode = TournamentMode;

struct TournamentTrackingTest : ::testing::Test {
  // Members are built before the constructor body runs, so the temporary root is in place when
  // PlayerPrefs is reopened.
  engine::TempDataRoot root;
  TournamentTrackingTest() { engine::PlayerPrefs::ReopenInstance(); }

  // A new launch: what was saved, nothing else.
  static std::unique_ptr<GameTournamentTracking> Restart() {
    // Reopening comes before Initialize; otherwise the new tracker could read values that the old
    // instance held only in memory.
    engine::PlayerPrefs::ReopenInstance();
    auto tracking = std::make_unique<GameTournamentTracking>();
    tracking->Initialize();
    return tracking;
  }
  static std::string Stored() {
    return engine::PlayerPrefs::Instance().GetString(StoredModels::Key(GameTournamentTracking::StoreName));
  }
};

// Leaves Weekly with 2 rounds, 9 gold, 250 coins, two MysticBomb and one SuperCube, and
// GlobalTournament with 1 round and 100 coins. TeamBattle stays untouched, so a count that lands
// in the wrong mode shows up there.
void PlayTwoWeeklyRoundsAndALeagueRound(TournamentTracking& tracking) {
  tracking.IncrementRoundsPlayed(Mode::Weekly);
  tracking.AddSpentBoost(BoostBaseType::MysticBomb, Mode::Weekly);
  tracking.AddSpentCurrency(ResourceType::Gold, Mode::Weekly, 9);
  // The 9 gold were spent before this second round, yet the round getter is expected to return
  // them too: counting a round does not clear the round sums.
  tracking.IncrementRoundsPlayed(Mode::Weekly);
  tracking.AddSpentBoost(BoostBaseType::MysticBomb, Mode::Weekly);
  tracking.AddSpentBoost(BoostBaseType::SuperCube, Mode::Weekly);
  tracking.AddSpentCurrency(ResourceType::Coins, Mode::Weekly, 250);
  tracking.IncrementRoundsPlayed(Mode::GlobalTournament);
  tracking.AddSpentCurrency(ResourceType::Coins, Mode::GlobalTournament, 100);
}

void ExpectTheThreeRounds(const TournamentTracking& tracking) {
  EXPECT_EQ(tracking.GetRoundsPlayed(Mode::Weekly), 2);
  EXPECT_EQ(tracking.GetRoundsPlayed(Mode::GlobalTournament), 1);
  EXPECT_EQ(tracking.GetRoundsPlayed(Mode::TeamBattle), 0);
  // Both getters share one signature, so a member pointer runs the same expectations on the round
  // sums and the tournament sums.
  for (auto get : {&TournamentTracking::GetSpentCurrencyRound, &TournamentTracking::GetSpentCurrencyTournament}) {
    EXPECT_EQ((tracking.*get)(ResourceType::Gold, Mode::Weekly), 9);
    EXPECT_EQ((tracking.*get)(ResourceType::Coins, Mode::Weekly), 250);
    EXPECT_EQ((tracking.*get)(ResourceType::Coins, Mode::GlobalTournament), 100);
    EXPECT_EQ((tracking.*get)(ResourceType::Gold, Mode::TeamBattle), 0);
    // Every type but gold reads the coins sum.
    EXPECT_EQ((tracking.*get)(ResourceType::Live, Mode::Weekly), 250);
  }
  // The whole map is compared, so a boost that was not spent must be present with 0, not left out.
  auto boosts = tracking.GetSpentBoostsTournament(Mode::Weekly);
  EXPECT_EQ(boosts, (std::map<BoostBaseType, std::int32_t>{{BoostBaseType::MysticBomb, 2},
                                                            {BoostBaseType::TimeBonus, 0},
                                                            {BoostBaseType::ColorSplash, 0},
                                                            {BoostBaseType::BlackHole, 0},
                                                            {BoostBaseType::SuperCube, 1}}));
  EXPECT_EQ(tracking.GetSpentBoostsTournament(Mode::TeamBattle), TournamentTracking::ZeroBoosts());
}

TEST_F(TournamentTrackingTest, counters_grow_per_mode_and_are_read_back_after_a_restart) {
  GameTournamentTracking tracking;
  tracking.Initialize();
  PlayTwoWeeklyRoundsAndALeagueRound(tracking);
  ExpectTheThreeRounds(tracking);
  ExpectTheThreeRounds(*Restart());
}

TEST_F(TournamentTrackingTest, counters_saved_before_a_kill_are_there_at_the_next_start) {
  // The child plays and dies by SIGKILL, which runs no destructors or exit handlers. Only what
  // each change had already saved can reach the parent.
  const pid_t child = ::fork();
  if (child == 0) {
    GameTournamentTracking tracking;
    tracking.Initialize();
    PlayTwoWeeklyRoundsAndALeagueRound(tracking);
    ::kill(::getpid(), SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Proves the child died by the signal; had it got as far as _exit(3), this would fail.
  ASSERT_TRUE(WIFSIGNALED(status));
  ExpectTheThreeRounds(*Restart());
}

TEST_F(TournamentTrackingTest, spending_lives_changes_no_sum_but_still_saves) {
  GameTournamentTracking tracking;
  tracking.Initialize();
  // Initialize alone writes nothing, so the text found below must come from the spending call.
  ASSERT_TRUE(Stored().empty());
  tracking.AddSpentCurrency(ResourceType::Live, Mode::TeamBattle, 5);
  EXPECT_FALSE(Stored().empty());
  EXPECT_EQ(tracking.GetSpentCurrencyRound(ResourceType::Coins, Mode::TeamBattle), 0);
  EXPECT_EQ(tracking.GetSpentCurrencyRound(ResourceType::Gold, Mode::TeamBattle), 0);
}

TEST_F(TournamentTrackingTest, reset_all_clears_memory_only_and_the_next_change_rewrites_the_store) {
  auto tracking = Restart();
  PlayTwoWeeklyRoundsAndALeagueRound(*tracking);
  tracking->ResetAll();
  EXPECT_EQ(tracking->GetRoundsPlayed(Mode::Weekly), 0);
  EXPECT_EQ(tracking->GetSpentCurrencyTournament(ResourceType::Coins, Mode::GlobalTournament), 0);

  // A restart before any change finds the old counters again.
  tracking = Restart();
  ExpectTheThreeRounds(*tracking);

  // The reloaded counters are cleared again, but this time a change follows. It saves the whole
  // cleared state, so the weekly count of 2 is gone after the restart.
  tracking->ResetAll();
  tracking->IncrementRoundsPlayed(Mode::TeamBattle);
  tracking = Restart();
  EXPECT_EQ(tracking->GetRoundsPlayed(Mode::Weekly), 0);
  EXPECT_EQ(tracking->GetSpentCurrencyRound(ResourceType::Coins, Mode::Weekly), 0);
  EXPECT_EQ(tracking->GetRoundsPlayed(Mode::TeamBattle), 1);
}

TEST_F(TournamentTrackingTest, the_store_keys_every_map_by_member_names) {
  auto tracking = Restart();
  tracking->AddSpentBoost(BoostBaseType::ColorSplash, Mode::TeamBattle);
  const std::string stored = Stored();
  // The backslashes are part of the searched text: the model is a JSON string inside another JSON
  // document, so its quotes are escaped.
  EXPECT_NE(stored.find("\\\"BoostsSpentTournament\\\":{\\\"TeamBattle\\\":{\\\"MysticBomb\\\":0"), std::string::npos)
      << stored;
  EXPECT_NE(stored.find("\\\"ColorSplash\\\":1"), std::string::npos) << stored;
}

TEST_F(TournamentTrackingTest, an_unreadable_store_is_kept_aside_and_another_version_is_ignored) {
  auto& prefs = engine::PlayerPrefs::Instance();
  const std::string key = StoredModels::Key(GameTournamentTracking::StoreName);
  prefs.SetString(key, "not json at all");
  prefs.Save();
  auto tracking = Restart();
  EXPECT_EQ(tracking->GetRoundsPlayed(Mode::Weekly), 0);
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString(StoredModels::UnreadableKey(GameTournamentTracking::StoreName)),
            "not json at all");

  tracking->IncrementRoundsPlayed(Mode::Weekly);
  std::string stored = Stored();
  // These quotes carry no backslash, so the version sits in the outer document, beside the escaped
  // model.
  const auto version = stored.find("\"FormatVersion\":1");
  ASSERT_NE(version, std::string::npos) << stored;
  // 17 is the length of the replaced text: 13 letters, two quotes, the colon and the digit.
  stored.replace(version, 17, "\"FormatVersion\":2");
  engine::PlayerPrefs::Instance().SetString(key, stored);
  engine::PlayerPrefs::Instance().Save();
  // The store held one weekly round, so 0 shows that its content was not used.
  EXPECT_EQ(Restart()->GetRoundsPlayed(Mode::Weekly), 0);
}

}  // namespace
