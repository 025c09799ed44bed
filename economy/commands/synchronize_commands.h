#pragma once
// The full synchronisation (the economy's work behind the shell's
// SynchronizeBackendAsyncCommand), the paying-user flag and the social data load.
#include <memory>

#include "economy/backend/backend.h"
#include "engine/core/routine.h"
#include "foundation/commands/async_command.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/synchronize_backend_async_command.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/services/game_synchronization_tracker.h"

// Game set-up (or, after a social login, the social data), the three tournaments, the
// social data, the paying flag, the live events and the promotions. Bind under
// ISynchronizeBackendOperation.
class SynchronizeBackend final : public ISynchronizeBackendOperation, public Injection::Injectable {
 public:
  engine::RoutinePtr Run(bool fbLogin, TimeoutBehaviourType timeoutBehaviour) override;
  // Whether the last run that ended got through every step.
  bool Successful = false;

 private:
  static engine::Coroutine Body(SynchronizeBackend* self, std::shared_ptr<bool> alive, bool fbLogin,
                                TimeoutBehaviourType behaviour);
  void StartSocialDataLoad();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<WeeklyTournamentModel> _weeklyTournamentModel;
  std::shared_ptr<GlobalTournamentModel> _globalTournamentModel;
  std::shared_ptr<TeamBattleModel> _teamBattleModel;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  std::shared_ptr<IPromotionManager> _promotionManager;
  std::shared_ptr<GameSynchronizationTracker> _gameSynchronizationTracker;
  std::shared_ptr<ViewModelController> _viewModelController;
  GAME_INJECT(Injection::Injectable, _commandFactory, _facebookManager, _weeklyTournamentModel,
              _globalTournamentModel, _teamBattleModel, _regularEventsModel, _promotionManager,
              _gameSynchronizationTracker, _viewModelController)

 public:
  ~SynchronizeBackend() override { *alive_ = false; }
};

class UpdateIsPayingUserAsyncCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override;

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(AsyncCommand, _backend, _mainPlayer)
};

// The logged-in user's own data, then profile pictures and inbox without waiting.
class SynchronizeFacebookAsyncCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override;

 private:
  std::shared_ptr<IFacebookManager> _facebookManager;
  GAME_INJECT(AsyncCommand, _facebookManager)
};

GAME_TYPE_NAME(SynchronizeBackend, "SynchronizeBackend")
GAME_TYPE_NAME(UpdateIsPayingUserAsyncCommand, "UpdateIsPayingUserAsyncCommand")
GAME_TYPE_NAME(SynchronizeFacebookAsyncCommand, "SynchronizeFacebookAsyncCommand")
