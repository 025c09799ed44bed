#pragma once
// Opens the score result screen for a round's statistics and ends once it was closed; in a
// team battle with the battle's charm and team bonus.
#include <memory>

#include "engine/core/routine_handle.h"
#include "foundation/commands/base_async_command.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/neighbours/tournament_models.h"

class ShowScoreResultAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<IngameStatisticsModel> statistics);
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics);
  // The battle's bonus in percent: the fraction times 100, halves to even.
  static int TeamBattleBonusPercent(float charmAndTeamBonus);

 private:
  std::shared_ptr<TeamBattleModel> _tbModel;
  GAME_INJECT(BaseAsyncCommand, _tbModel)
};

GAME_TYPE_NAME(ShowScoreResultAsyncCommand, "ShowScoreResultAsyncCommand")
