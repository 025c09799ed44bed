/*
 * Exercises the calls that settle a finished round: sent to a test server, folded into one
 * MergeCall while offline, and read back from the stored queue after a restart. Round supplies one
 * fixed set of statistics and Answer a hand-made server answer. The fixture tests go through
 * Start, Queue and stepping, then inspect the server's requests or the backend's queue; the plain
 * test only parses answers. Many expected values derive from the figures in Round, so changing one
 * there shifts several tests.
 */
#include <gtest/gtest.h>

#include "economy/backend/end_of_round_calls.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/tests/backend_fixture.h"
#include "economy/backend/utc_date_time.h"

namespace {

// The round's statistics model as the round hands it over.
IngameStatisticsModel Round() {
  // Each experience part fits in 32 bits but their sum, 4'000'000'000, does not, so a narrow
  // addition would show up in the expected xp. The two gem colours add up to 412.
  IngameStatisticsModel s;
  s.BaseExperience = 2'000'000'000;
  s.GainedBonusExperience = 2'000'000'000;
  s.ScoreWithLevelBonus = 81'500;
  s.GemsRemoved = {{EntityColor::Red, 400}, {EntityColor::Blue, 12}};
  s.ObtainedCoins = 120;
  s.BombsDissolved = 2;
  s.ColorsDissolved = 1;
  s.SuperCubesDissolved = 3;
  s.PlasmaDiamondsDissolved = 4;
  s.MagicDiamondsDissolved = 5;
  return s;
}

// Lets ParseResponse run without a server. Text that yields no node leaves JsonObject unset; the
// received time matters to the battle, whose end is counted from it.
void Answer(BackendCall& call, const char* text, std::int64_t received = 1'700'000'000) {
  BackendResponseData r;
  r.ResponseCode = 200;
  r.TimestampReceivedSecondsSince1970 = received;
  if (auto node = JSON::Deserialize(text)) r.JsonObject = std::shared_ptr<JSONNode>(std::move(node));
  call.SetResponse(std::move(r));
}

// Starts with a comma and lacks the closing brace because it sits between the ids and a call's own
// fields. Some amounts are sent as flags, so 2 bombs become true, while 4 plasma and 5 magic
// diamonds stay numbers.
constexpr const char* RoundBody =
    R"(,"xp":4000000000,"level":12,"score":81500,"gems_removed":412,"average_score":60000,)"
    R"("bomb_boost_used":true,"time_boost_used":false,"color_boost_used":true,"black_holes_used":false,)"
    R"("super_cubes_used":true,"plasma_bursts_used":4,"fireballs_used":5)";

TEST_F(BackendTest, end_of_round_calls_send_their_exact_bodies_and_parse_the_servers_answers) {
  RewardsDelta rewards;
  rewards.CoinsDelta = 50;
  rewards.UnlimitedSecondsBomb = 600;
  auto weekly = std::make_shared<WeeklyTournamentEndOfRoundCall>(Round(), 12, 60'000);
  auto league = std::make_shared<GlobalTournamentEndOfRoundCall>(Round(), 12, 60'000);
  auto battle = std::make_shared<TeamBattleEndOfRoundCall>(Round(), 12, 60'000, "battle-1", 90'000);
  auto noBattle = std::make_shared<TeamBattleEndOfRoundCall>(Round(), 12, 60'000, std::nullopt, 90'000);
  auto missions = std::make_shared<MissionEoRCall>(rewards);
  Start();
  std::shared_ptr<BackendCall> calls[] = {weekly, league, battle, noBattle, missions};
  std::shared_ptr<bool> last;
  // After the loop, last holds the flag of the missions call. Waiting on it alone is enough as
  // long as calls are sent in queue order; the request count below confirms it.
  for (auto& call : calls) last = Queue(call);
  ASSERT_TRUE(StepUntil([&] { return *last; }));

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 5u);
  const std::string ids = R"({"user_id":")" + backend->GetDeviceId() + R"(","device_id":")" + backend->GetDeviceId() + "\"";
  const std::string expected[] = {
      ids + RoundBody + "}",
      ids + RoundBody + "}",
      ids + RoundBody + R"(,"battle_id":"battle-1","total_score":90000})",
      ids + RoundBody + R"(,"total_score":90000})",
      ids + R"(,"rewards":{"coins":50,"unlimited_bombs":600}})",
  };
  const char* paths[] = {"/game/eor", "/gt/eor", "/tb/eor", "/tb/eor", "/missions/eor"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(requests[i].path, paths[i]);
    EXPECT_EQ(requests[i].body, expected[i]) << paths[i];
    EXPECT_TRUE(requests[i].verified) << requests[i].rejection;
  }

  auto week = weekly->ParseResponse();
  EXPECT_EQ(week.Xp, 4'000'000'000);
  EXPECT_EQ(week.Level, 12);
  EXPECT_EQ(week.WeekHighscore, 81'500);
  EXPECT_EQ(week.AllTimeHighscore, 81'500);
  EXPECT_EQ(week.CalendarWeek, 1);
  auto gt = league->ParseResponse();
  // The league round comes on top of the weekly one for the same server player: 4'000'000'000 +
  // 4'000'000'000.
  EXPECT_EQ(gt.Xp, 8'000'000'000);
  EXPECT_EQ(gt.Score, 81'500);
  auto tb = battle->ParseResponse();
  EXPECT_EQ(tb.BattleId, "battle-1");
  ASSERT_EQ(tb.TeamPlayers.size(), 2u);
  ASSERT_EQ(tb.TeamPlayers.at(TeamBattleTeam::Color::Blue).size(), 1u);
  EXPECT_EQ(tb.TeamPlayers.at(TeamBattleTeam::Color::Blue)[0].Score, 90'000);
  ASSERT_EQ(tb.TeamPlayers.at(TeamBattleTeam::Color::Red).size(), 1u);  // the server's rival
  EXPECT_EQ(tb.TeamPlayers.at(TeamBattleTeam::Color::Red)[0].UserId, "rival");
  EXPECT_EQ(UnixSecondsOf(tb.EndOfTournamentDateTime), battle->Response().TimestampReceivedSecondsSince1970 + 86400);
  // A missing battle id is answered with 400, yet the missions call queued behind it still gets
  // through.
  EXPECT_EQ(noBattle->Response().ResponseCode, 400);
  EXPECT_TRUE(noBattle->IsError());
  EXPECT_FALSE(missions->IsError());
  EXPECT_EQ(server.Player().missionRewards.at("coins"), 50);
}

TEST(EndOfRoundCalls, answers_read_by_wire_name_with_defaults_and_refuse_errors_and_unknown_teams) {
  WeeklyTournamentEndOfRoundCall weekly;
  Answer(weekly, R"({"gamestate":{"xp":"7000000000","calendar_week":52}})");
  EXPECT_EQ(weekly.ParseResponse().Xp, 7'000'000'000);
  EXPECT_EQ(weekly.ParseResponse().CalendarWeek, 52);
  EXPECT_EQ(weekly.ParseResponse().Level, 0);
  Answer(weekly, R"({"nothing":1})");
  EXPECT_EQ(weekly.ParseResponse().Xp, 0);
  Answer(weekly, "");
  EXPECT_THROW(weekly.ParseResponse(), BackendResponseException);

  TeamBattleEndOfRoundCall battle;
  // Without "remaining_time" the battle ended a second before the answer was processed.
  Answer(battle, R"({"battle_id":"b"})", 1'000);
  auto tb = battle.ParseResponse();
  EXPECT_EQ(UnixSecondsOf(tb.EndOfTournamentDateTime), 999);
  EXPECT_TRUE(tb.TeamPlayers.empty());
  Answer(battle, R"({"users":{"green":[]}})");
  EXPECT_ANY_THROW(battle.ParseResponse());
  // A hostile remaining time is held inside the date range.
  Answer(battle, R"({"remaining_time":2147483647})", 253'402'300'000);
  // The plain sum would be 255'549'783'647; the result stops at 253'402'300'799 instead.
  EXPECT_EQ(battle.ParseResponse().EndOfTournamentDateTime, engine::DateTime::FromUnixSeconds(253'402'300'799));
}

TEST_F(BackendTest, offline_round_ends_fold_their_coins_and_best_scores_into_the_merge_call) {
  SetOnline(false);
  Start();
  const std::vector<BoostType> boosts{BoostType::MysticBomb(), BoostType::TimeBonus()};
  auto start = std::make_shared<WeeklyTournamentStartOfRoundCall>(&boosts, true);
  auto end = std::make_shared<WeeklyTournamentEndOfRoundCall>(Round(), 12, 60'000);
  EndOfRoundStatistics better = Round();
  better.ScoreWithLevelBonus = 95'000;
  better.ObtainedCoins = 30;
  auto league = std::make_shared<GlobalTournamentEndOfRoundCall>(better, 12, 60'000);
  auto tb = std::make_shared<TeamBattleEndOfRoundCall>(Round(), 12, 60'000, "battle-9", 70'000);
  auto tbNoBattle = std::make_shared<TeamBattleEndOfRoundCall>(better, 12, 60'000, "", 99'000);
  auto missions = std::make_shared<MissionEoRCall>();
  for (auto call : std::vector<std::shared_ptr<BackendCall>>{start, end, league, tb, tbNoBattle, missions}) Queue(call);
  world.Step();
  EXPECT_TRUE(start->Response().WasMerged && end->Response().WasMerged && tb->Response().WasMerged);
  EXPECT_FALSE(missions->Response().WasMerged);
  // The start and the four round ends collapse into one MergeCall at the front; missions keeps its
  // own place behind it.
  ASSERT_EQ(backend->Queue().size(), 2u);
  auto& m = dynamic_cast<MergeCall&>(*backend->Queue()[0]->Call);
  EXPECT_EQ(m.LivesDelta, -1);
  EXPECT_EQ(m.RoundsPlayedDelta, 1);
  EXPECT_EQ(m.BombBoostsDelta, -1);
  EXPECT_EQ(m.TimeBoostsDelta, -1);
  // Coins add up over the four round ends, 300 in total, whereas scores stay apart by mode: the
  // league's 95'000 does not raise the weekly 81'500.
  EXPECT_EQ(m.CoinsDelta, 120 + 30 + 120 + 30);
  EXPECT_EQ(m.WeeklyScore, 81'500);
  EXPECT_EQ(m.GtScore, 95'000);
  // Only the round with a battle id counts for the battle: bomb, colour and cube used.
  EXPECT_EQ(m.TbBattleId, "battle-9");
  // The other battle round's 99'000 is kept out although it is higher. Boosts count kinds, not
  // pieces: 2 bombs, 1 colour and 3 cubes give 3, not 6.
  EXPECT_EQ(m.TbScore, 70'000);
  EXPECT_EQ(m.TbRoundsPlayedDelta, 1);
  EXPECT_EQ(m.TbBoostsUsed, 3);
  EXPECT_EQ(backend->Queue()[1]->Call.get(), missions.get());
}

TEST_F(BackendTest, a_stored_end_of_round_call_reads_back_its_body_and_merges_without_its_coins) {
  SetOnline(true);
  // The reset lets the request reach the server but never completes it, so the call stays queued
  // and can be stored.
  server.SetFault("/tb/eor", game_testing::GameFault{.resetConnection = true, .sticky = true});
  Start();
  Queue(std::make_shared<TeamBattleEndOfRoundCall>(Round(), 12, 60'000, "battle-9", 70'000));
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1 && !backend->Queue().empty(); }));
  // Order matters: flush before the backend is destroyed, and go offline before the new one
  // starts, or it could send the stored call before the checks read it.
  backend->Flush();
  backend.reset();
  SetOnline(false);
  Start();
  ASSERT_EQ(backend->Queue().size(), 1u);
  auto& stored = dynamic_cast<TeamBattleEndOfRoundCall&>(*backend->Queue()[0]->Call);
  EXPECT_EQ(stored.BattleId(), "battle-9");
  EXPECT_EQ(stored.TotalScore(), 70'000);
  EXPECT_EQ(stored.Score(), 81'500);
  // The statistics model does not survive storing, but the battle id, scores and boost flags do.
  // So the merge below still finds 3 boosts, but none of the round's 120 coins.
  EXPECT_FALSE(stored.StatisticsModel());
  Queue(std::make_shared<WeeklyTournamentStartOfRoundCall>(nullptr, true));
  auto& m = dynamic_cast<MergeCall&>(*backend->Queue()[0]->Call);
  EXPECT_EQ(m.CoinsDelta, 0);
  EXPECT_EQ(m.TbBoostsUsed, 3);
  EXPECT_EQ(m.TbScore, 70'000);
}

}  // namespace
