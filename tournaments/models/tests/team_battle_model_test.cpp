/*
 * Takes the battle model from joining a battle through rounds and its end to the claimed reward
 * and the reset. Two routes feed it: Refresh goes through the loopback server, including the claim
 * that follows an ended battle, while UpdateFromEoRCall merges an answer built here with no
 * request at all. The state is not set directly but follows from the battle's end, the clock and a
 * waiting reward, so the tests change those and read GetState.
 */
#include <gtest/gtest.h>

#include <limits>

#include "round/handover/ingame_statistics_model.h"
#include "tournaments/models/tests/tournament_fixture.h"

namespace {
using tournament_models_testing::TournamentModelsTest;
using State = TeamBattleModel::State;
using Color = TeamBattleTeam::Color;

// The counts come in the order round, boost, daily, the same as in the scripted blueUsers and
// redUsers.
TeamBattleResponse::User User(std::string id, std::int64_t score, std::int32_t round = 0, std::int32_t boost = 0,
                              std::int32_t daily = 0) {
  TeamBattleResponse::User user;
  user.UserId = std::move(id);
  user.Score = score;
  user.RoundCharmCount = round;
  user.BoostCharmCount = boost;
  user.DailyCharmCount = daily;
  return user;
}

constexpr std::int64_t T0 = 1767225600;  // the rig's now

// The end is worked out from the remaining seconds: 60 gives T0 + 60. A remaining time of -1 is
// taken by the model as having no end, even though the date is filled in here.
TeamBattleResponse Answer(std::string battle, std::int32_t remaining, std::vector<TeamBattleResponse::User> blue,
                          std::vector<TeamBattleResponse::User> red) {
  TeamBattleResponse answer;
  answer.BattleId = std::move(battle);
  answer.RemainingTime = remaining;
  answer.EndOfTournamentDateTime = engine::DateTime::FromUnixSeconds(T0 + remaining);
  answer.TeamPlayers[Color::Blue] = std::move(blue);
  answer.TeamPlayers[Color::Red] = std::move(red);
  return answer;
}

TEST_F(TournamentModelsTest, battle_refresh_places_the_player_and_computes_scores_bonuses_and_jackpot) {
  Script([](auto& p) {
    p.battleScore = 100;
    // Three rounds reach the second goal of the round charm, whose bonus of 0.2 replaces the first
    // level's 0.1 and is not added to it.
    p.battleRoundCount = 3;  // round level 2 (top): bonus 0.2, maxed
    p.blueUsers = {{"mate", 101, 1, 0, 0}};
    // One round reaches level 1, two boosts reach level 1 and two days reach level 2, so this
    // player adds 4 to the jackpot's levels.
    p.redUsers = {{"rival", 90, 1, 2, 2}};  // levels 1 + 1 + 2
    p.battlePlayedToday = true;
  });
  StartModels();
  EXPECT_EQ(tb->GetState(), State::NeedsQualification);  // a new record: no battle yet
  ASSERT_TRUE(Refresh(*tb));
  EXPECT_EQ(tb->GetState(), State::Active);
  EXPECT_EQ(tb->BattleId(), "battle-1");
  EXPECT_TRUE(tb->Cache().PlayedToday);
  ASSERT_NE(tb->GetMainPlayer(), nullptr);
  EXPECT_EQ(tb->GetMainPlayer()->FacebookUserData->UserId, "me");
  EXPECT_EQ(tb->GetMainPlayerTeamColor(), Color::Blue);
  EXPECT_EQ(tb->GetMainPlayerRank(), 2);  // the mate leads with 101
  EXPECT_EQ(tb->GetTeam(Color::Blue)->GetScore(), 101);  // (100 + 101) / 2 rounded up
  EXPECT_EQ(tb->GetTeam(Color::Red)->GetScore(), 90);
  EXPECT_EQ(tb->GetTeam(Color::Red)->Players[0]->FacebookUserData->Name, "");  // unknown: no name
  EXPECT_FLOAT_EQ(tb->GetMainPlayerCharmBonus(), 0.2f);
  // One maxed charm in the player's own team gives 0.05. The rival's daily charm is maxed too, but
  // it is on the other team and does not count.
  EXPECT_FLOAT_EQ(tb->GetMainPlayerTeamBonus(), 0.05f);
  // Levels 2 + 1 + 4 = 7 over both teams: 10 + 7 gold, 1000 + 700 coins.
  auto jackpot = tb->CalculateTotalJackpot();
  EXPECT_EQ(jackpot.Gold, 17);
  EXPECT_EQ(jackpot.Coins, 1700);

  IngameStatisticsModel round;
  round.ScoreWithLevelBonus = 1000;
  // Computes the total first, stores it in the round and then compares it with the highscore: 1000
  // x (1 + 0.2 + 0.05) = 1250, which beats 100.
  tb->SetHighscoreIfImproved(round);
  EXPECT_EQ(round.ScoreWithTBCharmAndTeamBonus, 1250);
  EXPECT_EQ(tb->GetMainPlayer()->Highscore, 1250);
  round.ScoreWithLevelBonus = 802;  // 1.25 x 802 = 1002.5: the half goes to the even 1002
  EXPECT_EQ(tb->GetTotalScoreWithCharmAndTeamBonus(round), 1002);
  round.ScoreWithLevelBonus = 1;
  tb->SetHighscoreIfImproved(round);
  EXPECT_EQ(tb->GetMainPlayer()->Highscore, 1250);  // not improved

  // Across a restart, with the settings filled in again.
  auto again = std::make_shared<GameTeamBattleModel>();
  injector.Inject(*again);
  again->Initialize();
  EXPECT_EQ(again->GetState(), State::Active);
  EXPECT_FLOAT_EQ(again->GetMainPlayerCharmBonus(), 0.2f);
  EXPECT_EQ(again->GetMainPlayer()->Highscore, 1250);
}

TEST_F(TournamentModelsTest, battle_charms_rise_once_a_day_once_a_round_and_per_kind_of_boost) {
  StartModels();
  IngameStatisticsModel round;
  round.ScoreWithLevelBonus = 200;
  // Merging an answer by hand puts the player into a running battle without a refresh, with every
  // charm at 0.
  tb->UpdateFromEoRCall(Answer("b-1", 3600, {User("me", 0)}, {}));
  ASSERT_EQ(tb->GetState(), State::Active);
  // Three boosts of two kinds: the charm counts the kinds, so it rises by 2 and not by 3.
  round.BombsDissolved = 2;
  round.TimeDissolved = 1;
  tb->LevelUpCharmsAfterEoR(round);
  // With no boosts the second round raises only the round charm; the daily one has already risen
  // today and stays at 1.
  round.BombsDissolved = round.TimeDissolved = 0;
  tb->LevelUpCharmsAfterEoR(round);
  auto me = tb->GetMainPlayer();
  EXPECT_EQ(me->GetCharmsCount(TeamBattleCharm::Boost), 2);
  EXPECT_EQ(me->GetCharmsCount(TeamBattleCharm::Daily), 1);
  EXPECT_EQ(me->GetCharmsCount(TeamBattleCharm::Round), 2);
  EXPECT_TRUE(Logged("Level up to: me: Daily 1 | Round 1 | Boost 2"));

  // Waiting for qualification: no charm and no bonus, and a highscore only inside a team.
  tb->UpdateFromEoRCall(Answer("", -1, {User("me", 50, 5, 5, 5)}, {}));
  ASSERT_EQ(tb->GetState(), State::NeedsQualification);
  // Outside an active battle nothing rises, so the round charm keeps the 5 from the answer.
  tb->LevelUpCharmsAfterEoR(round);
  EXPECT_EQ(tb->GetMainPlayer()->GetCharmsCount(TeamBattleCharm::Round), 5);
  // No bonus applies here, so the total is the plain 200. It still replaces the highscore of 50,
  // because the player is in a team.
  tb->SetHighscoreIfImproved(round);
  EXPECT_EQ(round.ScoreWithTBCharmAndTeamBonus, round.ScoreWithLevelBonus);
  EXPECT_EQ(tb->GetMainPlayer()->Highscore, 200);
  tb->UpdateFromEoRCall(Answer("", -1, {}, {User("other", 1)}));
  // The player is in neither team now, so there is no highscore to raise and the call has to cope
  // with a null main player.
  tb->SetHighscoreIfImproved(round);
  EXPECT_EQ(tb->GetMainPlayer(), nullptr);
}

TEST_F(TournamentModelsTest, battle_states_from_the_merged_answers) {
  StartModels();
  // A score beyond 32 bits saturates instead of wrapping to a negative highscore.
  tb->UpdateFromEoRCall(Answer("b-1", 60, {User("me", 5'000'000'000)}, {User("low", -5'000'000'000)}));
  EXPECT_EQ(tb->GetMainPlayer()->Highscore, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(tb->GetTeam(Color::Red)->Players[0]->Highscore, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(tb->GetState(), State::Active);
  EXPECT_FALSE(tb->TimeExpired());
  // One second past the end. Nothing is refreshed or merged, so the change of state comes from the
  // clock alone.
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(t0 + 61)));
  EXPECT_EQ(tb->GetState(), State::TournamentEnded);
  EXPECT_TRUE(tb->TournamentEnded());
  // The battle is over but no reward has been claimed yet, so there is nothing to show.
  EXPECT_FALSE(tb->ShouldShowEoT());

  // A colour missing from the answer leaves that team empty; no end means qualification.
  auto noEnd = Answer("b-1", -1, {User("me", 1)}, {});
  // Removes the key itself, where other tests pass an empty list; GetTeam must still find a team,
  // since the test reads its players.
  noEnd.TeamPlayers.erase(Color::Red);
  tb->UpdateFromEoRCall(noEnd);
  EXPECT_TRUE(tb->GetTeam(Color::Red)->Players.empty());
  EXPECT_EQ(tb->GetState(), State::NeedsQualification);
}

TEST_F(TournamentModelsTest, battle_end_claims_once_shows_the_result_and_resets) {
  Script([](auto& p) {
    p.battleScore = 300;
    p.redUsers = {{"rival", 400, 1, 0, 0}};
  });
  StartModels();
  ASSERT_TRUE(Refresh(*tb));
  Script([](auto& p) { p.battleSecondsLeft = 0; });
  // Taken before the claim, so the check at the end covers the whole way from the claim to the
  // player's gold.
  const std::int32_t gold = player->Gold().Amount();
  ASSERT_TRUE(Refresh(*tb));
  // The claim follows the refresh as a routine of its own, so a finished refresh does not yet mean
  // that the reward has arrived.
  ASSERT_TRUE(StepUntil([&] { return tb->Cache().RewardsToShow.has_value(); }));
  EXPECT_NE(BodyOf("/tb/claim").find(R"("battle_id":"battle-1")"), std::string::npos);
  EXPECT_FALSE(tb->Cache().rewardsOnBE);
  EXPECT_EQ(tb->GetState(), State::TournamentWonShowResults);
  EXPECT_TRUE(tb->ShouldShowEoT());
  // Refreshing while a result waits to be shown must not send a second claim, which could replace
  // or repeat the reward.
  ASSERT_TRUE(Refresh(*tb));  // a waiting result is not claimed again
  EXPECT_EQ(CountOf("/tb/claim"), 1);

  auto results = tb->ApplyTournamentResultsAndReset();
  EXPECT_EQ(results.UserJackpot.Gold, 5);
  EXPECT_EQ(results.UserJackpot.Coins, 100);
  // True although Red leads 400 to 300 and the player's 300 are Blue's: winning follows from the
  // claimed reward, while WinningTeamColor follows from the scores.
  EXPECT_TRUE(results.HasMainPlayerWon);
  EXPECT_EQ(results.WinningTeamColor, Color::Red);
  EXPECT_EQ(results.TeamScores.at(Color::Blue), 300);
  EXPECT_EQ(results.TotalJackpot.Gold, 10 + 1);  // the rival's round charm
  EXPECT_EQ(player->Gold().Amount(), gold + 5);
  // The reset empties the teams and drops the reward but keeps the battle's id. Without an end the
  // state falls back to waiting for qualification.
  EXPECT_TRUE(tb->GetTeam(Color::Blue)->Players.empty());
  EXPECT_EQ(tb->BattleId(), "battle-1");
  EXPECT_EQ(tb->GetState(), State::NeedsQualification);
  // The reset is saved too; otherwise a restart would show the same result and pay it out again.
  auto stored = GameTeamBattleModel::CachedData::LoadOrCreate(GameTeamBattleModel::StoreName, 1, nullptr);
  EXPECT_FALSE(stored->RewardsToShow.has_value());
  EXPECT_FALSE(stored->PlayedToday);
}

TEST_F(TournamentModelsTest, battle_claim_without_a_reward_is_lost_and_ties_go_to_blue) {
  Script([](auto& p) { p.battleSecondsLeft = 0; });
  StartModels();
  // An empty reward still counts as an answered claim: RewardsToShow gets a value, and its lack of
  // any amount is what makes the state lost and not won.
  server.SetHandler("/tb/claim", [](const game_testing::GameRequest&) {
    return game_testing::GameAnswer{200, R"({"reward":{}})"};
  });
  ASSERT_TRUE(Refresh(*tb));
  ASSERT_TRUE(StepUntil([&] { return tb->Cache().RewardsToShow.has_value(); }));
  EXPECT_EQ(tb->GetState(), State::TournamentLostShowResults);
  // A waiting result outranks the expired end.
  tb->UpdateFromEoRCall(Answer("battle-1", -60, {User("me", 10)}, {User("r", 10)}));
  EXPECT_EQ(tb->GetState(), State::TournamentLostShowResults);
  auto results = tb->ApplyTournamentResultsAndReset();
  EXPECT_FALSE(results.HasMainPlayerWon);
  EXPECT_EQ(results.WinningTeamColor, Color::Blue);
}

TEST_F(TournamentModelsTest, battle_failed_claim_keeps_the_waiting_reward_for_the_next_refresh) {
  Script([](auto& p) { p.battleSecondsLeft = 0; });
  StartModels();
  server.SetFault("/tb/claim", game_testing::GameFault{.status = 400, .body = R"({"error":"later"})"});
  ASSERT_TRUE(Refresh(*tb));
  // A failed claim leaves no reward to wait for, so the test waits for the request to be counted
  // and for the model to come to rest.
  ASSERT_TRUE(StepUntil([&] { return CountOf("/tb/claim") == 1 && !tb->IsRefreshing(); }));
  // The flag stays set after the failure and tells the next refresh that a claim is still owed. It
  // is cleared once a claim succeeds.
  EXPECT_TRUE(tb->Cache().rewardsOnBE);
  EXPECT_EQ(tb->GetState(), State::TournamentEnded);
  // The fault is used up by now, so the repeated claim gets the normal answer.
  ASSERT_TRUE(Refresh(*tb));
  ASSERT_TRUE(StepUntil([&] { return tb->Cache().RewardsToShow.has_value(); }));
  EXPECT_EQ(tb->GetState(), State::TournamentWonShowResults);
}

}  // namespace
