/*
 * Shows the score result modal as a coroutine. Run turns away missing statistics and otherwise
 * starts Show, which loads the scene, configures its root and then waits for the modal to finish;
 * ExecuteAsync starts the same routine as a coroutine of its own.
 */
#include "meta/score_result/show_score_result_async_command.h"

#include <cmath>

#include "engine/core/coroutine.h"
#include "meta/score_result/score_result_root.h"
#include "shell/modals/load_modal_scene_command.h"

namespace {

// Taking the pointers by value keeps the command, battle and statistics alive in the coroutine's
// frame across both yields.
engine::Coroutine Show(std::shared_ptr<BaseAsyncCommand> self, std::shared_ptr<TeamBattleModel> battle,
                       std::shared_ptr<IngameStatisticsModel> statistics) {
  const auto& configuration = statistics->GameConfigurationModel;
  const bool teamBattle = configuration && configuration->GetTournamentMode() == TournamentMode::TeamBattle;
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<ScoreResultCommonRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  auto root = load->LoadedSceneRoot();
  if (!root) co_return;
  const int bonus = teamBattle && battle
                        ? ShowScoreResultAsyncCommand::TeamBattleBonusPercent(battle->GetMainPlayerCharmAndTeamBonus())
                        : 0;
  // The root gets its data before ShowModal, so the modal doesn't open on unfilled labels.
  root->Configure(statistics, teamBattle, bonus);
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

}  // namespace

int ShowScoreResultAsyncCommand::TeamBattleBonusPercent(float charmAndTeamBonus) {
  // 0.126 gives 12.6 and so 13, while 0.125 gives exactly 12.5 and so 12.
  return static_cast<int>(std::nearbyint(double{charmAndTeamBonus} * 100.0));
}

std::shared_ptr<engine::RoutineHandle> ShowScoreResultAsyncCommand::ExecuteAsync(
    std::shared_ptr<IngameStatisticsModel> statistics) {
  return StartCoroutine(Run(std::move(statistics)));
}

engine::RoutinePtr ShowScoreResultAsyncCommand::Run(std::shared_ptr<IngameStatisticsModel> statistics) {
  // Callers get a null routine here, not one that ends at once.
  if (!statistics) return nullptr;
  return Show(std::static_pointer_cast<BaseAsyncCommand>(shared_from_this()), _tbModel, std::move(statistics)).Share();
}
