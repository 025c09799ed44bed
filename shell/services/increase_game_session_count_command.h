#pragma once
// Counts a new game session once at least 900 s have passed since the current one began.
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/commands/base_command.h"
#include "shell/services/game_synchronization_tracker.h"

class IncreaseGameSessionCountCommand : public BaseCommand {
 public:
  void Execute();

 private:
  std::shared_ptr<GameSynchronizationTracker> _gameSynchronizationTracker;
  GAME_INJECT(BaseCommand, _gameSynchronizationTracker)
};

GAME_TYPE_NAME(IncreaseGameSessionCountCommand, "IncreaseGameSessionCountCommand")
