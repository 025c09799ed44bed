#pragma once
// The session with the social network: its SDK's start-up, login and logout, the user id
// and token of the session; social implements it.
#include <string>

#include "engine/core/routine.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"

enum class InitializationState : int { NotInitialized = 0, Initializing = 1, Initialized = 2 };
enum class LoginState : int { None = 0, LoggedIn = 1, LoggingIn = 2, LoggedOut = 3 };

class IFacebookIntegrationService {
 public:
  virtual ~IFacebookIntegrationService() = default;
  virtual ::InitializationState InitializationState() const { return ::InitializationState::NotInitialized; }
  virtual ::LoginState LoginState() const = 0;
  // The last social user id seen in a session's token; empty when there never was one.
  virtual std::string UserId() const { return {}; }
  virtual std::string AccessTokenString() const { return {}; }
  // Ends when the SDK's start-up has ended; null when there is nothing to wait for.
  virtual engine::RoutinePtr Initialize() { return nullptr; }
  // Unless already logged in (then it only logs, and sends no signal), starts the login;
  // its outcome arrives as one of the complete, cancelled and failed signals.
  virtual void Login() = 0;
  virtual void Logout() = 0;
  virtual bool HasGrantedFriendlistPermission() const { return false; }
  Signal<> LoginCompleteSignal;
  Signal<> LogoutCompleteSignal;
  Signal<> LoginCancelledSignal;
  Signal<> LoginFailedSignal;

  bool IsLoggedIn() const { return LoginState() == ::LoginState::LoggedIn; }
};

GAME_ENUM(InitializationState, GAME_ENUM_VALUE(NotInitialized), GAME_ENUM_VALUE(Initializing),
          GAME_ENUM_VALUE(Initialized))
GAME_ENUM(LoginState, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(LoggedIn), GAME_ENUM_VALUE(LoggingIn),
          GAME_ENUM_VALUE(LoggedOut))
GAME_TYPE_NAME(IFacebookIntegrationService, "IFacebookIntegrationService")
