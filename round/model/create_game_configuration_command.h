#pragma once
// The description of a tournament round chosen on the boost selection screen: the chosen
// boosts, the unlocked features, the lucky-game roll and, for a team battle, both scores.
#include <memory>

#include "foundation/commands/base_command.h"
#include "foundation/injection/injector.h"
#include "round/model/game_configuration_model.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

class CreateGameConfigurationCommand : public BaseCommand {
 public:
  std::shared_ptr<GameConfigurationModel> Execute(TournamentMode tournamentMode, BoostList usedBoosts,
                                                  bool isQualification);

 private:
  Injection::Injector* _injector = nullptr;
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(BaseCommand, _injector, _wtModel, _tbModel, _gameFeatures)
};

GAME_TYPE_NAME(CreateGameConfigurationCommand, "CreateGameConfigurationCommand")
