#pragma once
#include <memory>

#include "foundation/commands/base_async_command.h"

// A command whose work is one routine without arguments. Commands with arguments of
// their own add an ExecuteAsync that takes them and starts the routine they make.
class AsyncCommand : public BaseAsyncCommand {
 public:
  virtual engine::RoutinePtr Run() = 0;
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync() { return StartCoroutine(Run()); }
};
