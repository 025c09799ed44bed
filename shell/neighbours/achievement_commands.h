#pragma once
// The game's achievements and the two one-shot commands that report them to the device's
// game-services platform (through IAchievementManager, which social implements). Callers
// start them and never wait.
#include <cstdint>
#include <memory>

#include "engine/core/routine_handle.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/device_services.h"

namespace Achievement {
enum class Type : int { LevelUp = 0, ConnectFacebook = 1, GetLive = 2, HighScore = 3, BoostRound = 4, Top3 = 5 };
}
GAME_ENUM(Achievement::Type, GAME_ENUM_VALUE(LevelUp), GAME_ENUM_VALUE(ConnectFacebook), GAME_ENUM_VALUE(GetLive),
          GAME_ENUM_VALUE(HighScore), GAME_ENUM_VALUE(BoostRound), GAME_ENUM_VALUE(Top3))

// Unlocks an achievement with the game-services plug-in.
class UnlockAchievementCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(Achievement::Type type);

 private:
  std::shared_ptr<IAchievementManager> achievements;
  GAME_INJECT(BaseAsyncCommand, achievements)
};

// Reports progress of an achievement (the level reached, for LevelUp).
class IncrementAchievementCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(Achievement::Type type, std::int32_t progression);

 private:
  std::shared_ptr<IAchievementManager> achievements;
  GAME_INJECT(BaseAsyncCommand, achievements)
};

GAME_TYPE_NAME(UnlockAchievementCommand, "UnlockAchievementCommand")
GAME_TYPE_NAME(IncrementAchievementCommand, "IncrementAchievementCommand")
