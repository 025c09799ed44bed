#pragma once
// The full synchronisation with the game server (set-up, tournaments, social data, paying
// state, live events, promotions). The shell makes the command through the factory; the
// economy binds the operation, which reports success to the session tracker.
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/timeout_behaviour_type.h"

class ISynchronizeBackendOperation {
 public:
  virtual ~ISynchronizeBackendOperation() = default;
  virtual engine::RoutinePtr Run(bool socialNetworkLogin, TimeoutBehaviourType timeoutBehaviour) = 0;
};

class SynchronizeBackendAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(bool socialNetworkLogin, TimeoutBehaviourType timeoutBehaviour) {
    return StartCoroutine(operation->Run(socialNetworkLogin, timeoutBehaviour));
  }

 private:
  std::shared_ptr<ISynchronizeBackendOperation> operation;
  GAME_INJECT(BaseAsyncCommand, operation)
};

GAME_TYPE_NAME(ISynchronizeBackendOperation, "ISynchronizeBackendOperation")
GAME_TYPE_NAME(SynchronizeBackendAsyncCommand, "SynchronizeBackendAsyncCommand")
