#pragma once
// Showing the main menu's HUD and navigation bar, and letting them catch up with the player.
#include <memory>

#include "engine/core/coroutine.h"
#include "foundation/commands/async_command.h"
#include "foundation/commands/base_command.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/neighbours/view_model_controller.h"

// Loads and configures the HUD, then the navigation bar; a HUD that is loaded already
// stops it without configuring anything again.
class ShowMainMenuHudAsyncCommand final : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override;

 private:
  static engine::Coroutine Body(std::shared_ptr<ShowMainMenuHudAsyncCommand> self);
};

// Refreshes the HUD's view, then lets every menu counter catch up with the player model.
class UpdateMainMenuHudCommand final : public BaseCommand {
 public:
  void Execute(bool animated);

 private:
  std::shared_ptr<ViewModelController> _vieModel;
  HudControllerService* _hud = nullptr;
  GAME_INJECT(BaseCommand, _vieModel, _hud)
};

GAME_TYPE_NAME(ShowMainMenuHudAsyncCommand, "ShowMainMenuHudAsyncCommand")
GAME_TYPE_NAME(UpdateMainMenuHudCommand, "UpdateMainMenuHudCommand")
