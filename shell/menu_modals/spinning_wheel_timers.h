#pragma once
// Grants the due free spin of the wooden wheel and resets its video count once due. The
// wheels' subsystem binds the real timers under SpinningWheelTimers; on their own they
// have nothing due.
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/commands/base_command.h"

class SpinningWheelTimers {
 public:
  virtual ~SpinningWheelTimers() = default;
  virtual void CheckTimers() {}
};

class SpinningWheelCheckTimersCommand final : public BaseCommand {
 public:
  void Execute() {
    if (_timers) _timers->CheckTimers();
  }

 private:
  std::shared_ptr<SpinningWheelTimers> _timers;
  GAME_INJECT(BaseCommand, _timers)
};

GAME_TYPE_NAME(SpinningWheelTimers, "SpinningWheelTimers")
GAME_TYPE_NAME(SpinningWheelCheckTimersCommand, "SpinningWheelCheckTimersCommand")
