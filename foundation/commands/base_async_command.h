#pragma once
#include <memory>

#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "foundation/commands/base_command.h"
#include "foundation/commands/coroutine_runner.h"

class BaseAsyncCommand : public BaseCommand {
 public:
  // Starts the routine on the injected runner. The command stays alive until the
  // routine ends, so a caller may drop it right after starting it.
  std::shared_ptr<engine::RoutineHandle> StartCoroutine(engine::RoutinePtr routine);

 protected:
  Foundation::CoroutineRunner* coroutineRunner = nullptr;
  GAME_INJECT(BaseCommand, coroutineRunner)
};
