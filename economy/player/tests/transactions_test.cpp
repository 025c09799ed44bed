/*
 * Runs player transactions one at a time and checks what they leave behind: stocks, signals, log
 * lines and the calls recorded for missions, tracking, achievements, notifications, league and
 * team battle. A test writes starting values straight into the player's data, applies transactions
 * through Run and reads the result back. Steps within a test build on each other, so moving one
 * changes the numbers expected after it. Expected end times are counted in seconds from the
 * fixture's t. An untouched player has five lives and no coins or gold, which the sums below rely
 * on.
 */
#include <gtest/gtest.h>

#include "economy/player/lives_and_wheel_transactions.h"
#include "economy/player/purchase_transactions.h"
#include "economy/player/reward_transactions.h"
#include "economy/player/round_transactions.h"
#include "economy/player/tests/player_fixture.h"
#include "economy/resources/utc_clock.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/utilities/date_time_utils.h"

namespace {

using Changes = std::vector<std::pair<std::int32_t, std::int32_t>>;

// GoogleTest builds a new fixture object for each test, so each one gets its own player. State
// held outside the fixture, such as the clock's UTC offset, carries over and has to be put back by
// hand.
struct TransactionsTest : PlayerFixture {
  std::unique_ptr<MainPlayer> player = Make();
};

// Uses one boost priced in coins and one priced in gold, because only the coin price feeds the
// mission counter.
TEST_F(TransactionsTest, buying_a_boost_pays_its_price_adds_one_and_counts_coins_spent) {
  player->CoinsData().Set(600);
  player->GoldData().Set(5);
  // Collects (old, new) pairs; the single {600, 100} expected below means the price leaves in one
  // step and is signalled once.
  Changes coins;
  player->Coins().AmountChanged().AddListener([&](int a, int b) { coins.emplace_back(a, b); });
  Run<BuyBoostTransaction>(*player, BoostBaseType::MysticBomb);
  EXPECT_EQ(player->Coins().Amount(), 100);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 1);
  EXPECT_EQ(coins, (Changes{{600, 100}}));
  EXPECT_TRUE(Logged("Buy +1 boost MysticBomb transaction for 500 Coins"));
  EXPECT_EQ(missions->tracked, (std::vector<std::pair<MissionType, int>>{{MissionType::MissionCoinsSpend, 500}}));
  EXPECT_EQ(missions->saves, 1);

  Run<BuyBoostTransaction>(*player, BoostBaseType::BlackHole);  // gold: no mission progress
  // 5 gold less a price of 3 leaves 2.
  EXPECT_EQ(player->Gold().Amount(), 2);
  EXPECT_EQ(missions->tracked.size(), 1u);
  EXPECT_TRUE(player->SavePending());
}

// A price of 500 against 10 coins fails as a whole: nothing is deducted and the failure is only
// logged. The transaction does not throw or stop there, so the boost is still added, and a caller
// that wants no unpaid boost must check the balance first.
TEST_F(TransactionsTest, a_purchase_that_cannot_pay_keeps_the_money_but_the_rest_still_runs) {
  player->CoinsData().Set(10);
  Run<BuyBoostTransaction>(*player, BoostBaseType::MysticBomb);
  EXPECT_EQ(player->Coins().Amount(), 10);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 1);
  EXPECT_TRUE(Logged("Not enough resources to subtract"));
}

// Follows one balance through four purchases: gold goes 10, 7, 5 and coins go 100, 60, 30.
TEST_F(TransactionsTest, lives_and_mission_purchases) {
  player->GoldData().Set(10);
  player->CoinsData().Set(100);
  Run<BuyLifeTransaction>(*player, ResourceType::Gold, 3, 5);
  EXPECT_EQ(player->Gold().Amount(), 7);
  // Bought lives go on top of the starting five, so the stock can pass five.
  EXPECT_EQ(player->Lives().Amount(), 10);
  EXPECT_TRUE(Logged("Buy +5 live transaction for 3 Gold"));
  EXPECT_TRUE(missions->tracked.empty());
  Run<BuyLifeTransaction>(*player, ResourceType::Coins, 40, 1);
  EXPECT_EQ(missions->tracked.back(), std::make_pair(MissionType::MissionCoinsSpend, 40));
  Run<CompleteMissionByPayingTransaction>(*player, 2);
  EXPECT_EQ(player->Gold().Amount(), 5);
  EXPECT_TRUE(Logged("Complete mission transaction for 2 gold"));
  // Taken just before the replacement, because that purchase reports its 30 coins to the mission
  // counter without asking for a save, unlike the boost purchase tested above.
  int saves = missions->saves;
  Run<ReplaceMissionPayingTransaction>(*player, 30);
  EXPECT_EQ(player->Coins().Amount(), 30);
  EXPECT_TRUE(Logged("Replace mission transaction for 30 coins"));
  EXPECT_EQ(missions->tracked.back(), std::make_pair(MissionType::MissionCoinsSpend, 30));
  EXPECT_EQ(missions->saves, saves);
}

// Values from a purchase answer overwrite the stock instead of adding to it: lives go from 5 to 8,
// not to 13.
TEST_F(TransactionsTest, purchase_answers_set_the_stocks_and_a_refused_unit_is_taken_back) {
  // The braces fill the members in declaration order, so reordering BuyBoostGameState would
  // silently move these numbers to other boosts.
  Run<UpdateBoostsAfterPurchaseTransaction>(*player, BuyBoostGameState{1, 2, 3, 4, 5, 0, 0});
  EXPECT_EQ(player->GetBoost(BoostBaseType::SuperCube).Amount(), 5);
  EXPECT_EQ(player->GetBoost(BoostBaseType::TimeBonus).Amount(), 2);
  Run<UpdateLivesAfterPurchaseTransaction>(*player, BuyLifeGameState{8, 1});
  EXPECT_EQ(player->Lives().Amount(), 8);
  EXPECT_EQ(player->Gold().Amount(), 1);
  Run<RemoveBoostTransaction>(*player, BoostBaseType::MysticBomb);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 0);
  // The first removal took the only bomb; removing again at zero must leave 0 and not -1.
  Run<RemoveBoostTransaction>(*player, BoostBaseType::MysticBomb);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 0);
  EXPECT_TRUE(Logged("Removing 1 boost MysticBomb transaction"));
}

// A tick count carries no time zone, so the transaction has to treat it as local time. With an
// offset of two hours, 12:00 local must be stored as 10:00 UTC.
TEST_F(TransactionsTest, paying_user_stamp_is_local_ticks_turned_into_utc) {
  engine::Clock::SetUtcOffset(std::chrono::hours(2));
  engine::DateTime local(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local);
  Run<UpdatePayingUserTransaction>(*player, true, local.Ticks());
  EXPECT_TRUE(player->IsPayingUser());
  EXPECT_EQ(UtcClock::FromSystem(*player->LastPayingTransactionTime()),
            engine::DateTime(2025, 6, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc));
  // An update without a stamp clears the stored time; it does not keep the earlier one.
  Run<UpdatePayingUserTransaction>(*player, false, std::nullopt);
  EXPECT_FALSE(player->LastPayingTransactionTime().has_value());
  // The offset is static state of the clock. Left at two hours, it would shift local times in
  // tests that run later in the same process.
  engine::Clock::SetUtcOffset(std::chrono::seconds(0));
}

// The last argument of the transaction says whether the round costs a life. Even when it is true,
// a running unlimited period for lives means none is taken.
TEST_F(TransactionsTest, a_round_start_takes_one_of_each_boost_brought_and_a_life_unless_unlimited) {
  player->GetBoostData(BoostBaseType::MysticBomb).Set(2);
  player->GetBoostData(BoostBaseType::ColorSplash).Set(1);
  // One in stock plus an unlimited period with 60 seconds to run: the stock must still be 1 after
  // the round starts.
  player->GetBoostData(BoostBaseType::ColorSplash).SetUnlimitedEndDate(UtcClock::Now().AddSeconds(60));
  // Three boosts are brought, but only MysticBomb is paid for from stock. It drops from 2 to 1 and
  // is the one name in the log line.
  Run<StartOfRoundTransaction>(*player, std::vector<BoostType>{BoostType::MysticBomb(), BoostType::MightySplash(),
                                                               BoostType::Lucky()},
                               true);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 1);
  EXPECT_EQ(player->GetBoost(BoostBaseType::ColorSplash).Amount(), 1);
  EXPECT_EQ(player->Lives().Amount(), 4);
  EXPECT_TRUE(Logged("Start of Round: removing one life and one boost amount from: MysticBomb"));
  Run<StartOfRoundTransaction>(*player, std::vector<BoostType>{}, false);
  EXPECT_EQ(player->Lives().Amount(), 4);
  player->LivesData().SetUnlimitedEndDate(UtcClock::Now().AddSeconds(60));
  Run<StartOfRoundTransaction>(*player, std::vector<BoostType>{}, true);
  EXPECT_EQ(player->Lives().Amount(), 4);
}

// Each run has one amount at zero. A zero must add nothing and send no tracking call either, which
// is why two runs give two increases and not four.
TEST_F(TransactionsTest, a_special_mission_round_adds_only_positive_rewards) {
  Run<SpecialMissionEndOfRoundTransaction>(*player,
                                           SpecialMissionEndOfRoundTransaction::RoundResult{30, 0, GameMode::GoldDrop});
  EXPECT_EQ(player->Coins().Amount(), 30);
  EXPECT_EQ(player->Gold().Amount(), 0);
  EXPECT_TRUE(Logged("Adding 30 coins and 0 gold after playing a special mission round"));
  Run<SpecialMissionEndOfRoundTransaction>(*player,
                                           SpecialMissionEndOfRoundTransaction::RoundResult{0, 4, GameMode::GemsAsCoins});
  EXPECT_EQ(player->Gold().Amount(), 4);
  using Increase = RecordingTrackingCalls::Increase;
  EXPECT_EQ(tracking->increases, (std::vector<Increase>{{"gold_drop", "eor_mission", ResourceType::Coins, 30, "round-7"},
                                                        {"coin_rush", "eor_mission", ResourceType::Gold, 4, "round-7"}}));
  // PushPanic has no category of its own and shows the fallback, "unknown".
  const std::pair<GameMode, const char*> categories[] = {{GameMode::DiamondsAsGold, "gold_diamond"},
                                                         {GameMode::GoldDrop, "gold_drop"},
                                                         {GameMode::GemsAsCoins, "coin_rush"},
                                                         {GameMode::CollectGoldDust, "gold_dust"},
                                                         {GameMode::PushPanic, "unknown"}};
  for (auto [mode, name] : categories) EXPECT_STREQ(SpecialMissionEndOfRoundTransaction::Category(mode), name);
}

// One round may cross several level thresholds. Gold is paid for each level passed, while the
// signals and the achievement fire once, for the final level.
TEST_F(TransactionsTest, a_round_across_several_levels_gives_every_levels_gold_and_one_level_up) {
  player->SetLevel(3);
  player->SetExperience(450);
  // Starts above zero so that the 0 expected after the level-up shows a reset and not an untouched
  // field.
  player->SetRoundsPlayedThisLevel(4);
  std::vector<std::pair<int, int>> levelChanges;
  std::vector<int> levelUps;
  player->LevelChangedSignal().AddListener([&](int a, int b) { levelChanges.emplace_back(a, b); });
  player->LevelUpSignal().AddListener([&](int level) { levelUps.push_back(level); });
  // 450 + 2000 = 2450: level 6 (threshold 2235), three levels up.
  Run<EndOfRoundTransaction>(*player, *Round(70, 2000, TournamentMode::Weekly, 5000));
  EXPECT_EQ(player->Level(), 6);
  EXPECT_EQ(player->Gold().Amount(), 3);  // levels 4, 5 and 6 give one each
  EXPECT_EQ(player->Coins().Amount(), 70);
  EXPECT_EQ(levelChanges, (std::vector<std::pair<int, int>>{{3, 6}}));
  EXPECT_EQ(levelUps, std::vector<int>{6});
  EXPECT_EQ(player->RoundsPlayedThisLevel(), 0);
  EXPECT_EQ(player->WeekHighscore(), 5000);
  EXPECT_EQ(player->AllTimeHighscore(), 5000);
  EXPECT_TRUE(Logged("Adding 70 coins and 2000 xp after playing a round"));
  using Increase = RecordingTrackingCalls::Increase;
  // The gold of all three levels is tracked as one entry of 3, after the round's coins.
  EXPECT_EQ(tracking->increases, (std::vector<Increase>{{"coins", "eor", ResourceType::Coins, 70, "round-7"},
                                                        {"level_up", "eor", ResourceType::Gold, 3, "round-7"}}));
  world.StepFrames(2);  // the achievement command runs on the runner
  EXPECT_EQ(achievements->increments, (std::vector<std::pair<std::string, std::int32_t>>{{"LevelUp", 6}}));

  // Experience becomes 2460, which is still level 6, so this only counts as one more round played
  // on the level.
  Run<EndOfRoundTransaction>(*player, *Round(25, 10, TournamentMode::Weekly, 4000));
  EXPECT_EQ(player->RoundsPlayedThisLevel(), 1);
  EXPECT_EQ(levelUps.size(), 1u);
  EXPECT_EQ(tracking->increases.size(), 3u);  // coins only: no level gained
  // Steps the runner again so that an achievement queued by the second round would have run before
  // the count is checked.
  world.StepFrames(2);
  EXPECT_EQ(achievements->increments.size(), 1u);
}

// The weekly best starts at 5000 and the all-time best at 8000, so a score can fall between them
// or beat both.
TEST_F(TransactionsTest, the_round_s_tournament_mode_decides_which_scores_it_raises) {
  player->SetWeekHighscore(5000);
  player->SetAllTimeHighscore(8000);
  // Kept in a variable because the transaction writes the boosted team battle score back into the
  // round: 9000 becomes 18000.
  auto battle = Round(25, 10, TournamentMode::TeamBattle, 9000);
  Run<EndOfRoundTransaction>(*player, *battle);
  // The order matters here: charms are applied to the raw 9000 before the high score call is made.
  EXPECT_EQ(teamBattle->calls, (std::vector<std::string>{"charms 9000", "highscore"}));
  EXPECT_EQ(battle->ScoreWithTBCharmAndTeamBonus, 18000);
  Run<EndOfRoundTransaction>(*player, *Round(25, 10, TournamentMode::GlobalTournament, 9500));
  EXPECT_EQ(league->offered, std::vector<std::int32_t>{9500});
  EXPECT_EQ(player->WeekHighscore(), 5000);  // neither touches the weekly scores
  EXPECT_EQ(player->AllTimeHighscore(), 8000);
  // 6000 beats the weekly 5000 but not the all-time 8000; the 9000 further down beats both.
  Run<EndOfRoundTransaction>(*player, *Round(25, 10, TournamentMode::Weekly, 6000));
  EXPECT_EQ(player->WeekHighscore(), 6000);
  EXPECT_EQ(player->AllTimeHighscore(), 8000);  // only raised, never lowered
  Run<EndOfRoundTransaction>(*player, *Round(25, 10, TournamentMode::Weekly, 9000));
  EXPECT_EQ(player->AllTimeHighscore(), 9000);
  // The counts still stand at what the first two rounds left, since weekly rounds reach neither
  // the team battle nor the league.
  EXPECT_EQ(teamBattle->calls.size(), 2u);
  EXPECT_EQ(league->offered.size(), 1u);
}

// A member left unset is skipped and not written as zero, so the 44 coins survive a state that
// says nothing about coins.
TEST_F(TransactionsTest, a_game_state_sets_only_the_members_it_has) {
  player->CoinsData().Set(44);
  std::vector<std::pair<int, int>> weeks;
  player->WeekHighscoreChangedSignal().AddListener([&](int a, int b) { weeks.emplace_back(a, b); });
  // Time is the stock of the TimeBonus boost, not a clock value. The text passed last is the
  // reason shown in the log line.
  Run<UpdateFromGameStateTransaction>(
      *player, UpdateFromGameStateTransaction::GameState{.Experience = 300, .Level = 2, .WeekHighscore = 70, .Time = 4},
      "Merge call");
  EXPECT_EQ(player->Experience(), 300);
  EXPECT_EQ(player->Level(), 2);
  EXPECT_EQ(player->Coins().Amount(), 44);
  EXPECT_EQ(player->GetBoost(BoostBaseType::TimeBonus).Amount(), 4);
  EXPECT_EQ(weeks, (std::vector<std::pair<int, int>>{{0, 70}}));
  EXPECT_TRUE(Logged("Updating from game state because: Merge call"));
}

// A server answer that reads without error, held as three separate trees. Editing a key changes
// the tree in place, so a test that needs a bad record builds its own copy and spoils that one.
struct ServerRecord {
  // Mixes the forms the reader accepts: level and weekly score as text, xp beyond 32 bits, a null
  // games_count that reads as 0, and an unknown medal9 that is dropped.
  std::unique_ptr<JSONNode> user = JSON::Deserialize(R"({"lives_new": 3, "seconds_left_to_new_life": 0,
      "current_level": "7", "xp": 3000000000, "gold_total": 4, "coins_total": 90, "average_score": 1000,
      "all_time_highscore": 500, "week_highscore": "20", "games_count": null,
      "awards": [{"id": "medal2", "count": 4}, {"id": "medal9", "count": 1}]})");
  // "boost_data"'s inner "boosts" object.
  std::unique_ptr<JSONNode> boosts = JSON::Deserialize(R"({"bomb": {"amount": 1}, "time": {"amount": 2},
      "color": {"amount": 3}, "hole": {"amount": 4}, "sort": {"amount": 5}})");
  // Seconds of unlimited use left for each stock. For example, 60 gives an end 60 seconds after t,
  // while 0 gives no end time at all.
  std::unique_ptr<JSONNode> unlimited = JSON::Deserialize(
      R"({"lives": 0, "bomb": 60, "time": 0, "color": 0, "hole": 0, "sort": 0})");
};

TEST_F(TransactionsTest, the_server_record_reads_its_keys_by_their_rules) {
  ServerRecord r;
  auto b = MainPlayer::FromBackendJson(t, r.user.get(), r.boosts.get(), r.unlimited.get());
  EXPECT_EQ(b->Level(), 7);
  EXPECT_EQ(b->Experience(), 3000000000LL);
  EXPECT_EQ(b->Lives().Amount(), 3);
  EXPECT_EQ(b->Gold().Amount(), 4);
  EXPECT_EQ(b->Coins().Amount(), 90);
  EXPECT_EQ(b->WeekHighscore(), 20);
  EXPECT_EQ(b->GamesCount(), 0);
  // With three lives and 0 seconds left, a full wait is set: 483 seconds, three more than the
  // eight minutes named in the refill log line.
  EXPECT_EQ(*b->NewLifeTime(), DateTimeUtils::FromRemainingSeconds(t, 483));
  EXPECT_EQ(b->UserWeeklyAwards(), UserAwards({{"medal2", 4}}));
  EXPECT_EQ(b->GetBoostData(BoostBaseType::SuperCube).Amount(), 5);
  EXPECT_EQ(*b->GetBoostData(BoostBaseType::MysticBomb).UnlimitedEnd(), DateTimeUtils::FromRemainingSeconds(t, 60));
  EXPECT_FALSE(b->GetBoostData(BoostBaseType::TimeBonus).UnlimitedEnd().has_value());

  // At five lives there is nothing to wait for, so the same 0 seconds now gives t itself.
  r.user->AsDictionary()->Set("lives_new", JSON::Deserialize("5"));
  auto full = MainPlayer::FromBackendJson(t, r.user.get(), r.boosts.get(), r.unlimited.get());
  EXPECT_EQ(*full->NewLifeTime(), DateTimeUtils::FromRemainingSeconds(t, 0));
}

// A missing balance must fail and not read as 0, or a partial answer could wipe out what the
// player owns.
TEST_F(TransactionsTest, a_server_record_missing_a_required_number_fails) {
  for (const char* key : {"lives_new", "seconds_left_to_new_life", "gold_total", "coins_total", "average_score"}) {
    // Built anew on each pass, because Remove alters the tree and each pass must lack its own key
    // alone.
    ServerRecord r;
    r.user->AsDictionary()->Remove(key);
    EXPECT_THROW(MainPlayer::FromBackendJson(t, r.user.get(), r.boosts.get(), r.unlimited.get()), engine::Exception)
        << key;
  }
  ServerRecord text;
  // gold_total has to be a JSON number, whereas current_level may be text: "4" fails here although
  // "7" is accepted in the test above.
  text.user->AsDictionary()->Set("gold_total", JSON::Deserialize("\"4\""));
  EXPECT_THROW(MainPlayer::FromBackendJson(t, text.user.get(), text.boosts.get(), text.unlimited.get()),
               engine::FormatException);
  ServerRecord noHole;
  // The unlimited object is strict too: a missing "hole" is an error, not the same as an explicit
  // 0.
  noHole.unlimited->AsDictionary()->Remove("hole");
  EXPECT_THROW(MainPlayer::FromBackendJson(t, noHole.user.get(), noHole.boosts.get(), noHole.unlimited.get()),
               engine::FormatException);
  ServerRecord huge;
  // Digits that do not fit in 32 bits raise an overflow error, which is kept apart from the format
  // errors.
  huge.user->AsDictionary()->Set("current_level", JSON::Deserialize("\"99999999999\""));
  EXPECT_THROW(MainPlayer::FromBackendJson(t, huge.user.get(), huge.boosts.get(), huge.unlimited.get()),
               engine::OverflowException);
  // The boost trees of huge were never edited, so the absent user record is what fails here.
  EXPECT_THROW(MainPlayer::FromBackendJson(t, nullptr, huge.boosts.get(), huge.unlimited.get()),
               engine::FormatException);
}

// Lives, gold and level are higher on the player than on the server, coins are lower. The server's
// values win in both directions, but only the drops are logged.
TEST_F(TransactionsTest, a_merge_takes_the_servers_values_and_reports_each_downgrade) {
  player->SetLevel(9);
  player->LivesData().Set(5);
  player->GoldData().Set(10);
  player->CoinsData().Set(50);
  player->SetRoundsPlayedThisLevel(2);
  player->SetPayingUser(true, std::nullopt);
  int levelUps = 0;
  player->LevelUpSignal().AddListener([&](int) { ++levelUps; });
  ServerRecord r;
  r.user->AsDictionary()->Set("seconds_left_to_new_life", JSON::Deserialize("100"));
  Run<MergeFromBackendTransaction>(*player, t, r.user.get(), r.boosts.get(), r.unlimited.get());
  for (const char* line : {"[MainPlayer] Lives: 5 Backend: 3", "Downgrade Lives", "[MainPlayer] Gold: 10 Backend: 4",
                           "Downgrade Gold", "Downgrade Level", "[MainPlayer] Level: 9 Backend: 7"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_TRUE(Logged("[MainPlayer] Coins: 50 Backend: 90") == false);
  EXPECT_EQ(player->Level(), 7);
  EXPECT_EQ(player->Coins().Amount(), 90);
  EXPECT_EQ(player->Lives().Amount(), 3);
  // 100 seconds left become 103, the same three extra seconds as in the full wait of 483.
  EXPECT_EQ(*player->NewLifeTime(), DateTimeUtils::FromRemainingSeconds(t, 103));
  EXPECT_EQ(player->GetBoost(BoostBaseType::BlackHole).Amount(), 4);
  // The round count and the paying flag have no key in the server record, so the merge must carry
  // them over unchanged.
  EXPECT_EQ(player->RoundsPlayedThisLevel(), 2);
  EXPECT_TRUE(player->IsPayingUser());
  // The level moved from 9 to 7, and a drop must not set off the level-up signal.
  EXPECT_EQ(levelUps, 0);

  // A record that cannot be read must not zero the coins: they stay at the 90 left by the first
  // merge.
  ServerRecord broken;
  broken.user->AsDictionary()->Remove("coins_total");
  EXPECT_THROW(Run<MergeFromBackendTransaction>(*player, t, broken.user.get(), broken.boosts.get(),
                                                broken.unlimited.get()),
               engine::FormatException);
  EXPECT_EQ(player->Coins().Amount(), 90);
}

// Reads a list into counts and writes it back. The unknown "other" entry is lost on the way, so
// the round trip keeps known medals only.
TEST_F(TransactionsTest, awards_from_and_to_the_servers_entries) {
  auto token = JSON::Deserialize(R"([{"id": "medal2", "count": 4}, {"id": "other", "count": 1}])");
  auto awards = UserAwards::FromBackendJson(token.get());
  ASSERT_TRUE(awards);
  EXPECT_EQ(awards->SilverMedalCount, 4);
  EXPECT_FALSE(awards->GoldMedalCount.has_value());
  EXPECT_EQ(UserAwards::ToBackendAwardList(awards), (std::vector<UserAwards::BackendAwardEntry>{{"medal2", 4}}));
  EXPECT_FALSE(UserAwards::FromBackendJson(nullptr).has_value());
  EXPECT_TRUE(UserAwards::ToBackendAwardList(std::nullopt).empty());
  // The second medal1 entry replaces the first, giving 6 and not 7. Silver has no count, so the
  // list written back skips it.
  auto later = UserAwards({{"medal1", 1}, {"medal1", 6}, {"medal3", 2}});
  EXPECT_EQ(UserAwards::ToBackendAwardList(later),
            (std::vector<UserAwards::BackendAwardEntry>{{"medal1", 6}, {"medal3", 2}}));
  // An object where a list is expected. The overload with an output argument answers false instead
  // of throwing.
  auto bad = JSON::Deserialize(R"({"id": "medal1"})");
  std::optional<UserAwards> out;
  EXPECT_FALSE(UserAwards::FromBackendJson(bad.get(), out));
}

// Event values replace the stock, so time goes from 9 to 2, and the unknown key "gems" is ignored.
// Gift links add to the stock instead.
TEST_F(TransactionsTest, event_boosts_are_set_and_gift_links_add_their_kind) {
  player->GetBoostData(BoostBaseType::TimeBonus).Set(9);
  Run<UpdateBoostAfterEventsTransaction>(*player, std::map<std::string, std::int32_t>{{"time", 2}, {"gems", 5}});
  EXPECT_EQ(player->GetBoost(BoostBaseType::TimeBonus).Amount(), 2);
  // Pairs each gift kind with a reader for the one stock it should raise.
  const std::pair<GiftType, std::function<int()>> gifts[] = {
      {GiftType::Life, [&] { return player->Lives().Amount(); }},
      {GiftType::Coins, [&] { return player->Coins().Amount(); }},
      {GiftType::Gold, [&] { return player->Gold().Amount(); }},
      {GiftType::Bomb, [&] { return player->GetBoost(BoostBaseType::MysticBomb).Amount(); }},
      {GiftType::Time, [&] { return player->GetBoost(BoostBaseType::TimeBonus).Amount(); }},
      {GiftType::Color, [&] { return player->GetBoost(BoostBaseType::ColorSplash).Amount(); }},
      {GiftType::Sort, [&] { return player->GetBoost(BoostBaseType::SuperCube).Amount(); }}};
  for (const auto& [gift, amount] : gifts) {
    // Read before each gift because the stocks start unequal: lives at 5 and time at 2, for
    // instance.
    int before = amount();
    Run<RecieptGiftLinkTransaction>(*player, gift, 3);
    EXPECT_EQ(amount(), before + 3) << static_cast<int>(gift);
  }
  EXPECT_EQ(player->GetBoost(BoostBaseType::BlackHole).Amount(), 0);
}

// The two transactions know different kinds: the first handles coins but not bombs, the second
// lives but not gold. An unhandled kind changes no stock and does not throw.
TEST_F(TransactionsTest, reward_kinds_without_a_definition_only_log_an_error) {
  Run<UpdateResourcesTransaction>(*player, RewardType::Coins, 5);
  Run<UpdateResourcesTransaction>(*player, RewardType::Bomb, 5);
  Run<UpdateResourcesAfterFbRequestTransaction>(*player, RewardType::Lives, 1);
  Run<UpdateResourcesAfterFbRequestTransaction>(*player, RewardType::Gold, 1);
  EXPECT_EQ(player->Coins().Amount(), 5);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 0);
  EXPECT_EQ(player->Lives().Amount(), 6);
  EXPECT_EQ(player->Gold().Amount(), 0);
  auto errors = log.Messages(engine::LogType::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "No definition how to update the RewardResource: Bomb"),
            errors.end());
  EXPECT_NE(std::find(errors.begin(), errors.end(), "No definition how to update the RewardResource: Gold"),
            errors.end());
}

TEST_F(TransactionsTest, store_grants_add_stocks_extend_unlimited_time_and_narrow_with_a_check) {
  Run<UpdateResourcesAfterIapTransaction>(*player, RewardType::EnhancedHole, 2);
  Run<UpdateResourcesAfterIapTransaction>(*player, RewardType::UnlimitedLife, 600);
  // A second grant adds to the running period: 600 and 600 end 1200 seconds after t, not 600.
  Run<UpdateResourcesAfterIapTransaction>(*player, RewardType::UnlimitedLife, 600);
  Run<UpdateResourcesAfterIapTransaction>(*player, RewardType::WoodSpin, 3);
  // The amount is wider than the 32-bit stock. It is held at the maximum, 2147483647, where plain
  // narrowing would wrap to 705032704.
  Run<UpdateResourcesAfterIapTransaction>(*player, RewardType::Coins, 5'000'000'000LL);
  Run<UpdateResourcesAfterIapTransaction>(*player, RewardType::DoubleXp, 1);
  EXPECT_EQ(player->GetBoost(BoostBaseType::BlackHole).Amount(), 2);
  EXPECT_EQ(*player->LivesData().UnlimitedEnd(), DateTimeUtils::FromRemainingSeconds(t, 1200));
  EXPECT_EQ(player->SpinningWheelWoodInventory().GetSpinTickets(), 3);
  EXPECT_EQ(player->Coins().Amount(), std::numeric_limits<std::int32_t>::max());
  EXPECT_TRUE(Logged("No definition how to update the RewardResource: DoubleXp"));
}

// The same delta object goes through two transactions, which shows how much of it each one
// applies.
TEST_F(TransactionsTest, wheel_rewards_free_boosts_and_jackpots) {
  RewardsDelta d;
  // Deltas may be negative: five lives less two leaves three.
  d.LivesDelta = -2;
  d.GoldDelta = 3;
  d.BombBoostsDelta = 1;
  d.DiamondSpinDelta = 2;
  d.UnlimitedSecondsTime = 60;
  d.UnlimitedSecondsLife = 30;
  Run<SpinningWheelRewardsTransaction>(*player, d);
  EXPECT_EQ(player->Lives().Amount(), 3);
  EXPECT_EQ(player->Gold().Amount(), 3);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 1);
  EXPECT_EQ(player->SpinningWheelDiamondInventory().GetSpinTickets(), 2);
  EXPECT_EQ(*player->GetBoostData(BoostBaseType::TimeBonus).UnlimitedEnd(), DateTimeUtils::FromRemainingSeconds(t, 60));
  EXPECT_EQ(*player->LivesData().UnlimitedEnd(), DateTimeUtils::FromRemainingSeconds(t, 30));
  EXPECT_TRUE(Logged("Updating with spinning wheel rewards"));

  Run<FreeBoostsGrantingTransaction>(*player, d);  // only the boost deltas
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 2);
  EXPECT_EQ(player->Gold().Amount(), 3);
  EXPECT_TRUE(Logged("Updating / granting free boosts rewards."));

  // Gold goes from the 3 won on the wheel to 8.
  Run<TeamBattleRewardTransaction>(*player, 5, 100);
  EXPECT_EQ(player->Gold().Amount(), 8);
  EXPECT_EQ(player->Coins().Amount(), 100);
  EXPECT_TRUE(Logged("Adding 5 gold and 100 coins after having won TB"));
}

// Each refill adds one life and one full wait to the time of the next life, so two refills reach 2
// x 483 = 966 seconds. The reset goes back to a single wait from t, and emptying clears the time.
TEST_F(TransactionsTest, life_refill_timers) {
  std::vector<std::optional<engine::SystemTime>> times;
  player->DateTimeOfNewLifeChangedSignal().AddListener([&](auto time) { times.push_back(time); });
  player->LivesData().Set(2);
  Run<RefillOneLifeAndResetCooldownTransaction>(*player);
  EXPECT_EQ(player->Lives().Amount(), 3);
  EXPECT_EQ(*player->NewLifeTime(), DateTimeUtils::FromRemainingSeconds(t, 483));
  Run<RefillOneLifeAndResetCooldownTransaction>(*player);
  EXPECT_EQ(*player->NewLifeTime(), DateTimeUtils::FromRemainingSeconds(t, 966));
  Run<SetLifeRefillOriginalCooldownTransaction>(*player);
  EXPECT_EQ(*player->NewLifeTime(), DateTimeUtils::FromRemainingSeconds(t, 483));
  EXPECT_TRUE(Logged("[Lives] Resetting life refill cooldown to 8 minutes"));
  Run<EmptyLifeRefillCooldownTransaction>(*player);
  EXPECT_FALSE(player->NewLifeTime().has_value());
  // One signal for each of the four life transactions above, the last of them carrying no time.
  EXPECT_EQ(times.size(), 4u);
  EXPECT_FALSE(times.back().has_value());
  Run<SetDoubleXpDateTransaction>(*player);
  // Double experience ends 7200 seconds, or two hours, after t.
  EXPECT_EQ(UtcClock::FromSystem(*player->DoubleXpEndDateTime()), DateTimeUtils::FromRemainingSeconds(t, 7200));
}

// Five free spins run on two tickets: the ticket count must stop at 0, and the five spins together
// schedule one notification.
TEST_F(TransactionsTest, wooden_spins_schedule_the_free_spin_once_and_the_fifth_spin_resets_the_jackpot_bar) {
  auto& wood = player->WoodInventory();
  wood.SpinTickets = 2;
  for (int spin = 1; spin <= 5; ++spin) {
    Run<SpinningWheelSpinTransaction>(*player, WheelType::WoodenWheel, SpinningWheelSpinningType::FreeSpin);
    // The bar reads 1, 2, 3, 4 and returns to 0 on the fifth spin.
    EXPECT_EQ(wood.JackpotBarCounter, spin == 5 ? 0 : spin) << spin;
  }
  EXPECT_EQ(wood.SpinTickets, 0);
  // An ASSERT, because the next lines index the first element and must not run on an empty list.
  ASSERT_EQ(notifications->scheduled.size(), 1u);
  EXPECT_EQ(notifications->scheduled[0].first, LocalNotifications::Type::FreeWoodenSpin);
  // 82800 seconds are 23 hours.
  EXPECT_EQ(UtcClock::FromSystem(notifications->scheduled[0].second), DateTimeUtils::FromRemainingSeconds(t, 82800));
  EXPECT_TRUE(Logged("Spin transaction for WoodenWheel"));

  auto& diamond = player->DiamondInventory();
  diamond.SpinTickets = 1;
  // A spin paid with gold leaves the ticket in place.
  Run<SpinningWheelSpinTransaction>(*player, WheelType::DiamondWheel, SpinningWheelSpinningType::SpendGold);
  EXPECT_EQ(diamond.SpinTickets, 1);
  Run<SpinningWheelWinJackpotTransaction>(*player, WheelType::DiamondWheel);
  EXPECT_EQ(diamond.JackpotsWonCounter, 1);

  auto next = UtcClock::Now().AddSeconds(30);
  auto reset = UtcClock::Now().AddDays(1);
  // One watched video gives a ticket and raises the daily count; resetting that count later leaves
  // the ticket alone.
  Run<SpinningWheelVideoRewardTransaction>(*player, next, reset);
  EXPECT_EQ(wood.SpinTickets, 1);
  EXPECT_EQ(wood.VideosWatchedToday, 1);
  EXPECT_EQ(wood.NextVideoSpinTime, next);
  Run<SpinningWheelVideosWatchedTodayResetTransaction>(*player);
  EXPECT_EQ(wood.VideosWatchedToday, 0);
  Run<WoodSpinningWheelIncrementSpinTicketsTransaction>(*player);
  EXPECT_EQ(wood.SpinTickets, 2);
  EXPECT_FALSE(wood.NextFreeSpinTime.has_value());
}

}  // namespace
