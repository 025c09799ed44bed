// Arbitrary bytes as a "/gt/setup" and a "/tb/setup" answer, through the calls' parse into
// the league and battle models: merge, sorted players, states, ranks, bonuses and the
// jackpot. Only the game's own refusal of a malformed answer may stop it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/platform/temp_data_root.h"
#include "foundation/json/json.h"
#include "round/handover/ingame_statistics_model.h"
#include "tournaments/models/testing/tournament_services.h"

namespace {
struct Rig {
  engine::TempDataRoot root;
  // Nothing here runs routines: the merge, sort, state and jackpot never ask for them.
  tournament_testing::TournamentServices services{R"({"charm_levels": {"round_charm": [{"Goal": 1, "Bonus": 0.1}],
      "boost_charm": [{"Goal": 2, "Bonus": 0.05}, {"Goal": 4, "Bonus": 0.1}], "daily_charm": []},
      "rewards": {"base": {"gold": 10, "coins": 1000}, "increase": {"gold": 1, "coins": 100}}})",
                                                  nullptr};
  std::shared_ptr<GameGlobalTournamentModel> league = services.Model<GameGlobalTournamentModel>();
  std::shared_ptr<GameTeamBattleModel> battle = services.Model<GameTeamBattleModel>();
};

template <class F>
void Refusable(F&& step) {
  try {
    step();
  } catch (const engine::Exception&) {
    // The game's own refusal of a malformed answer.
  }
}

template <class C>
C Answered(const BackendResponseData& response) {
  C call;
  call.SetResponse(response);
  return call;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Rig rig;
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  BackendResponseData response;
  response.ResponseCode = 200;
  response.Text = std::string(input);
  response.TimestampReceivedSecondsSince1970 = size % 2 ? 1'700'000'000 : 253'402'300'000;
  if (auto node = JSON::Deserialize(input)) response.JsonObject = std::shared_ptr<JSONNode>(std::move(node));

  Refusable([&] {
    auto answer = Answered<GlobalTournamentSetupCall>(response).ParseResponse();
    rig.league->MergeResponse(answer);
    rig.league->ModelChangedSignal.Dispatch();
    (void)rig.league->GetAllSortedPlayerModels();
    (void)rig.league->GetState();
    (void)rig.league->GetMainPlayerCurrentRank();
    (void)rig.league->NeedsQualificationBeforeEoR();
    (void)rig.league->GetEndOfTournamentResultStatus();
    if (auto results = rig.league->Cache().TournamentResults; results && results->PreviousRanking)
      (void)rig.league->Rewards().GetRewardsForPosition(results->PreviousLeague, *results->PreviousRanking - 1);
  });
  Refusable([&] {
    auto answer = Answered<TeamBattleSetupCall>(response).ParseResponse();
    rig.battle->MergeResponse(answer);
    (void)rig.battle->GetState();
    (void)rig.battle->GetMainPlayerRank();
    (void)rig.battle->CalculateTotalJackpot();
    for (auto color : {TeamBattleTeam::Color::Blue, TeamBattleTeam::Color::Red}) {
      (void)rig.battle->GetTeam(color)->GetScore();
      (void)rig.battle->GetTeam(color)->GetTeamBonus();
      (void)rig.battle->GetSortedPlayers(color);
    }
    IngameStatisticsModel round;
    round.ScoreWithLevelBonus = static_cast<std::int32_t>(size * 977);
    (void)rig.battle->GetTotalScoreWithCharmAndTeamBonus(round);
  });
  return 0;
}
