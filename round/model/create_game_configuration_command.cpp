/*
 * Settles the two things the builder is not able to look up, the lucky-game roll and the team
 * scores, and passes them on with the chosen boosts. The builder adds features and live events
 * itself when Build runs.
 */
#include "round/model/create_game_configuration_command.h"

#include <algorithm>
#include <limits>

#include "round/model/game_configuration_builder.h"
#include "round/model/lucky_game_helper.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

namespace {

// No team at all scores 0, as an empty one does.
std::int32_t TeamScore(const TeamBattleModel& model, TeamBattleTeam::Color color) {
  const TeamBattleTeam* team = model.GetTeam(color);
  return team ? team->GetScore() : 0;
}

}  // namespace

std::shared_ptr<GameConfigurationModel> CreateGameConfigurationCommand::Execute(TournamentMode tournamentMode,
                                                                                BoostList usedBoosts,
                                                                                bool isQualification) {
  bool isLuckyGame = false;
  // While the feature is locked the helper is not asked at all and the round stays an ordinary
  // one.
  if (_gameFeatures->IsUnlocked(GameFeature::LuckyGame))
    isLuckyGame = LuckyGameHelper::ShouldEnableLuckyGame(tournamentMode, _wtModel->GetMainPlayerRank(),
                                                         isQualification);
  auto builder = GameConfigurationBuilder::Create(*_injector);
  builder->SetTournamentMode(tournamentMode).SetUsedBoosts(std::move(usedBoosts)).SetIsLuckyGame(isLuckyGame);
  // In other modes both scores keep the builder's 0. Blue goes first; the two share a type, so a
  // swap would still compile.
  if (tournamentMode == TournamentMode::TeamBattle)
    builder->SetTeamBattleInformation(TeamScore(*_tbModel, TeamBattleTeam::Color::Blue),
                                      TeamScore(*_tbModel, TeamBattleTeam::Color::Red));
  return builder->Build();
}
