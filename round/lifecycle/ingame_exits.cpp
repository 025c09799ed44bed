// Where the round goes when it ends: the hand-over to the end-of-round command of its
// mode, and the way out to the main menu from the pause menu.
#include "puzzle_engine/kernel/injector.h"
#include "round/handover/round_settlement.h"
#include "round/lifecycle/ingame_flow.h"
#include "round/lifecycle/ingame_root.h"
#include "round/statistics/ingame_statistics_tracker_feature.h"
#include "shell/main_menu/load_main_menu_async_command.h"

std::shared_ptr<IngameStatisticsModel> IngameFlow::StatisticsModel() const {
  auto tracker = std::dynamic_pointer_cast<IngameStatisticsTrackerFeature>(Injector::Get<IngameStatisticsTracker>());
  if (tracker && tracker->Model()) return tracker->Model();
  // No tracker counted this round: what the score system knows.
  auto model = std::make_shared<IngameStatisticsModel>();
  if (_scoreSystem) model->Score = _scoreSystem->Score();
  return model;
}

void IngameFlow::LoadMainMenuWithScoreScreen() {
  std::shared_ptr<IngameStatisticsModel> model = StatisticsModel();
  model->GameConfigurationModel = _ingameRoot ? _ingameRoot->ConfigurationModel() : nullptr;
  if (!_commandFactory) return;
  const GameMode mode = model->GameConfigurationModel ? model->GameConfigurationModel->Mode() : GameMode::Normal;
  // Not awaited: the command settles the round and loads the main screen, which unloads
  // this scene and with it the flow.
  if (mode == GameMode::Normal)
    _commandFactory->Get<FinishNormalGameAsyncCommand>()->ExecuteAsync(std::move(model));
  else
    _commandFactory->Get<FinishSpecialGameAsyncCommand>()->ExecuteAsync(std::move(model));
}

std::shared_ptr<engine::RoutineHandle> IngameFlow::ExitToMainMenu() {
  if (!_commandFactory) return nullptr;
  return _commandFactory->Get<LoadMainMenuAsyncCommand>()->ExecuteAsync(true);
}
