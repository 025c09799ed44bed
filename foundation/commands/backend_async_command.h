#pragma once
#include <memory>

#include "foundation/commands/base_async_command.h"
#include "foundation/commands/timeout_behaviour_type.h"

// A command that talks to the game server; its routine depends on what a timed-out
// call does.
class BackendAsyncCommand : public BaseAsyncCommand {
 public:
  virtual engine::RoutinePtr Run(TimeoutBehaviourType timeoutBehaviour) = 0;
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(TimeoutBehaviourType timeoutBehaviour) {
    return StartCoroutine(Run(timeoutBehaviour));
  }
};
