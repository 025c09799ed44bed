#pragma once
// Asks the game server to add lives (0 only reads its count) and takes the server's count,
// lower or higher.
#include <cstdint>
#include <memory>

#include "economy/backend/backend.h"
#include "engine/core/routine.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/i_main_player.h"

class GetLivesCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::int32_t amount) { return StartCoroutine(Run(amount)); }
  // The call is queued in the first step.
  engine::RoutinePtr Run(std::int32_t amount);

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseAsyncCommand, _backend, _mainPlayer)
};

GAME_TYPE_NAME(GetLivesCommand, "GetLivesCommand")
