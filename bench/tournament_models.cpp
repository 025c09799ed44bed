// The tournament models' leaderboards: a weekly board of 200 friends sorted and ranked
// with the player's own row, a league group of 25 sorted anew after a change, and the
// battle's jackpot over two teams of 50. Goal: each under 50 µs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "tournaments/models/testing/tournament_services.h"

namespace {

// The models on a fresh data root with the services they read.
struct Quiet {
  Quiet() { engine::LogStream::Instance().SetConsoleEnabled(false); }
};

struct Rig {
  Quiet quiet;
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::Ref<engine::GameObject> host = engine::GameObject::Create("Runner");
  engine::Ref<Foundation::CoroutineRunner> runner = host->AddComponent<Foundation::CoroutineRunner>();
  tournament_testing::TournamentServices services{R"({"charm_levels": {
      "round_charm": [{"Goal": 1, "Bonus": 0.02}, {"Goal": 10, "Bonus": 0.04}, {"Goal": 25, "Bonus": 0.06}],
      "boost_charm": [{"Goal": 5, "Bonus": 0.02}, {"Goal": 15, "Bonus": 0.04}, {"Goal": 40, "Bonus": 0.06}],
      "daily_charm": [{"Goal": 1, "Bonus": 0.02}, {"Goal": 3, "Bonus": 0.04}, {"Goal": 5, "Bonus": 0.06}]},
      "rewards": {"base": {"gold": 10, "coins": 1000}, "increase": {"gold": 1, "coins": 100}}})",
                                                  &*runner};

  template <class M>
  std::shared_ptr<M> Model() {
    return services.Model<M>();
  }
};

// A score spread that leaves many ties, as a friends' board has.
std::int32_t ScoreOf(int i) { return (i * 7919) % 5000; }

void BM_WeeklyBoardOf200Friends(benchmark::State& state) {
  Rig rig;
  GameWeeklyTournamentModel::CachedData stored;
  for (int i = 0; i < 200; ++i) {
    WtResponseData::BackendPlayerData row;
    row.FacebookId = "friend-" + std::to_string(i);
    row.WeekHighscore = ScoreOf(i);
    stored.CachedFriendModels.push_back(std::make_shared<GameWeeklyTournamentPlayerModel>(
        FacebookUserData(row.FacebookId, "", "", ""), row));
  }
  stored.Save(GameWeeklyTournamentModel::StoreName, nullptr);
  auto model = rig.Model<GameWeeklyTournamentModel>();
  model->Initialize();
  for (auto _ : state) benchmark::DoNotOptimize(model->GetAllSortedPlayerModels());
}
BENCHMARK(BM_WeeklyBoardOf200Friends);

void BM_LeagueGroupOf25(benchmark::State& state) {
  Rig rig;
  auto model = rig.Model<GameGlobalTournamentModel>();
  model->Initialize();
  GlobalTournamentSetupResponse answer;
  answer.League = GlobalTournamentLeague::Gold;
  answer.Score = 2500;
  answer.RemainingSeconds = 3600;
  for (int i = 0; i < 24; ++i) {
    GlobalTournamentSetupResponse::Opponent opponent;
    opponent.FacebookUserId = "o-" + std::to_string(i);
    opponent.Score = ScoreOf(i);
    char key[8];
    std::snprintf(key, sizeof key, "o%02d", i);
    answer.Opponents[key] = opponent;
  }
  model->MergeResponse(answer);
  for (auto _ : state) {
    model->ModelChangedSignal.Dispatch();  // empties the kept list: the next call sorts anew
    benchmark::DoNotOptimize(model->GetAllSortedPlayerModels());
  }
}
BENCHMARK(BM_LeagueGroupOf25);

void BM_JackpotOver2x50Players(benchmark::State& state) {
  Rig rig;
  auto model = rig.Model<GameTeamBattleModel>();
  model->Initialize();
  TeamBattleResponse answer;
  answer.BattleId = "b-1";
  answer.RemainingTime = 3600;
  for (auto color : {TeamBattleTeam::Color::Blue, TeamBattleTeam::Color::Red})
    for (int i = 0; i < 50; ++i) {
      TeamBattleResponse::User user;
      user.UserId = std::to_string(static_cast<int>(color)) + "-" + std::to_string(i);
      user.Score = ScoreOf(i);
      user.RoundCharmCount = i;
      user.BoostCharmCount = i / 2;
      user.DailyCharmCount = i % 6;
      answer.TeamPlayers[color].push_back(user);
    }
  model->MergeResponse(answer);
  for (auto _ : state) benchmark::DoNotOptimize(model->CalculateTotalJackpot());
}
BENCHMARK(BM_JackpotOver2x50Players);

}  // namespace

BENCHMARK_MAIN();
