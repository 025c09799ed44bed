#pragma once
// What the economy's commands use of the social layer: the social network's login, gift
// links and achievements. Social implements them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine_handle.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/device_services.h"
#include "shell/neighbours/tracking_and_social_services.h"

// A gift link found by the social layer.
struct FbGiftLink {
  std::optional<std::string> GiftHash;
};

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

GAME_TYPE_NAME(UnlockAchievementCommand, "UnlockAchievementCommand")
