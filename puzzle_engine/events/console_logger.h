#pragma once
// The logger behind the dispatcher's exception and log events: it writes to the
// engine's log.
#include <exception>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/feature.h"

class ConsoleLogger : public Feature {
 public:
  virtual void OnException(std::exception_ptr ex);
  virtual void OnLog(const std::string& message);
  // Title and message on two lines, as an error.
  virtual void OnLogError(const std::string& title, const std::string& message);
};

GAME_TYPE_NAME(ConsoleLogger, "ConsoleLogger")
