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

// The social network's login and logout.
class IFacebookIntegrationService {
 public:
  virtual ~IFacebookIntegrationService() = default;
  virtual bool IsLoggedIn() const = 0;
  // Unless already logged in (then it only logs, and sends no signal), starts the login;
  // its outcome arrives as one of the three signals.
  virtual void Login() = 0;
  virtual void Logout() = 0;
  Signal<> LoginCompleteSignal;
  Signal<> LoginFailedSignal;
  Signal<> LoginCancelledSignal;
};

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

GAME_TYPE_NAME(IFacebookIntegrationService, "IFacebookIntegrationService")
GAME_TYPE_NAME(UnlockAchievementCommand, "UnlockAchievementCommand")
