#pragma once
// The two one-shot commands that report an achievement to the device's game-services
// platform (through IAchievementManager) and wait for its answer. Callers start them and
// never wait.
#include <cstdint>
#include <memory>

#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/achievement.h"
#include "shell/neighbours/device_services.h"

// Both commands: mark processing, listen once to the manager's AchievementUnlockedSignal
// (whatever type it carries), call the manager, wait a frame at a time for the answer.
// Signed out or already completed, no answer comes: they end at once.
class AchievementCommandBase : public BaseAsyncCommand {
 public:
  // A command dropped while it waits (its runner stopped) stops listening.
  ~AchievementCommandBase() override;
  bool IsProcessing() const { return processing_; }
  void AchievmentUnlockHaendler(bool success, Achievement::Type type);

 protected:
  std::shared_ptr<engine::RoutineHandle> Start(Achievement::Type type, bool increment, std::int32_t progression);

 private:
  bool processing_ = false;
  std::shared_ptr<IAchievementManager> achievements;
  GAME_INJECT(BaseAsyncCommand, achievements)
};

class UnlockAchievementCommand : public AchievementCommandBase {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(Achievement::Type type) { return Start(type, false, 0); }
};

// Reports progress of an achievement (the level reached, for LevelUp).
class IncrementAchievementCommand : public AchievementCommandBase {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(Achievement::Type type, std::int32_t progression) {
    return Start(type, true, progression);
  }
};

GAME_TYPE_NAME(AchievementCommandBase, "AchievementCommandBase")
GAME_TYPE_NAME(UnlockAchievementCommand, "UnlockAchievementCommand")
GAME_TYPE_NAME(IncrementAchievementCommand, "IncrementAchievementCommand")
