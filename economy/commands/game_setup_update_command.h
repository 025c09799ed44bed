#pragma once
// The game set-up: the server's whole player and application state replaces the local
// player. Every resynchronisation after an error answer is this command.
//
//   auto setup = commandFactory->Get<GameSetupUpdateCommand>();
//   co_yield setup->Run(TimeoutBehaviourType::Wait);
//   if (setup->Successful) ...
#include <memory>

#include "economy/backend/backend.h"
#include "engine/core/routine.h"
#include "foundation/commands/backend_async_command.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/services/ab_testing_service.h"
#include "shell/services/update_checker.h"

class JSONNode;

class GameSetupUpdateCommand : public BackendAsyncCommand {
 public:
  engine::RoutinePtr Run(TimeoutBehaviourType timeoutBehaviour) override;
  // The terms step over the answer's "application_setup"; runs on after the command ends.
  engine::RoutinePtr UpdateTerms(std::shared_ptr<JSONNode> applicationSetup);

  bool Successful = false;

 private:
  static engine::Coroutine Body(std::shared_ptr<GameSetupUpdateCommand> self, TimeoutBehaviourType behaviour);
  void Apply(const BackendResponseData& response);

  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<WeeklyTournamentModel> _weeklyTournamentModel;
  std::shared_ptr<UpdateChecker> _updateChecker;
  std::shared_ptr<AbTestingService> _abTestingService;
  GAME_INJECT(BackendAsyncCommand, _backend, _mainPlayer, _weeklyTournamentModel, _updateChecker, _abTestingService)
};

GAME_TYPE_NAME(GameSetupUpdateCommand, "GameSetupUpdateCommand")
