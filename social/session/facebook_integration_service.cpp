/*
 * Keeps the login and initialisation states in step with the SDK and turns its answers into
 * signals. Callbacks refresh loginState_ through UpdateState before anything is dispatched, so
 * listeners see the new state. They use a raw pointer to the service, guarded by a weak alive_
 * mark that must be checked before a member is touched. The user id is also kept in the player
 * preferences, so it is known when there is no token.
 */
#include "social/session/facebook_integration_service.h"

#include <algorithm>

#include "engine/core/coroutine.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"

const std::vector<std::string> FacebookIntegrationService::DefaultPermissions = {"public_profile, email, user_friends"};

// Reading can also write: with "A" stored and a token for "B", it saves "B" and returns it.
// Without a token, or with an empty id in it, the stored id is returned.
std::string FacebookIntegrationService::UserId() const {
  auto& prefs = engine::PlayerPrefs::Instance();
  std::string stored = prefs.GetString(UserIdPreference);
  if (_sdk) {
    auto token = _sdk->CurrentAccessToken();
    if (token && !token->userId.empty() && token->userId != stored) {
      prefs.SetString(UserIdPreference, token->userId);
      prefs.Save();
      return token->userId;
    }
  }
  return stored;
}

std::string FacebookIntegrationService::AccessTokenString() const {
  auto token = _sdk ? _sdk->CurrentAccessToken() : std::nullopt;
  return token ? token->tokenString : std::string();
}

// Yields only LoggedIn or LoggedOut; LoggingIn is set by Login alone and is replaced here when the
// answer arrives.
void FacebookIntegrationService::UpdateState() {
  loginState_ = _sdk && _sdk->IsLoggedIn() ? ::LoginState::LoggedIn : ::LoginState::LoggedOut;
}

void FacebookIntegrationService::OnInitComplete() {
  UpdateState();
  // Set on success and on failure alike, since it is what releases a waiting Initialize after a
  // failed attempt.
  initAttemptEnded_ = true;
  if (_sdk->IsInitialized()) {
    initializationState_ = ::InitializationState::Initialized;
    _sdk->ActivateApp();
  } else {
    initializationState_ = ::InitializationState::NotInitialized;
    engine::Log::Info("FACEBOOK SERVICE: Failed to Initialize the Facebook SDK");
  }
}

engine::RoutinePtr FacebookIntegrationService::Initialize() {
  return [](FacebookIntegrationService* self, std::weak_ptr<bool> alive) -> engine::Coroutine {
    if (!self->_sdk) {
      engine::Log::Info("FACEBOOK SERVICE: Failed to Initialize the Facebook SDK");
      co_return;
    }
    sdk::ISocialSdk& socialSdk = *self->_sdk;
    engine::Log::Info("FACEBOOK SERVICE : App Id " + socialSdk.AppId());
    self->UpdateState();
    // While an attempt is running, a second caller skips the set-up and just joins the wait below.
    // After a failure the state is NotInitialized, so a new call tries again.
    if (self->initializationState_ != ::InitializationState::Initializing) {
      if (socialSdk.IsInitialized()) {
        self->initializationState_ = ::InitializationState::Initialized;
        socialSdk.ActivateApp();
      } else {
        self->initializationState_ = ::InitializationState::Initializing;
        // Reset before Init, so that a failure from an earlier attempt does not end this wait and
        // a callback made within Init is not overwritten.
        self->initAttemptEnded_ = false;
        socialSdk.Init([self, alive] {
          if (!alive.expired()) self->OnInitComplete();
        });
      }
      socialSdk.SetGraphApiVersion("v2.9");
      engine::Log::Info("FACEBOK SERVICE: API version: " + socialSdk.GraphApiVersion());
    }
    // A failed initialisation ends the wait too: the game goes on without social features.
    while (!alive.expired() && self->initializationState_ != ::InitializationState::Initialized &&
           !self->initAttemptEnded_)
      co_yield nullptr;
  }(this, alive_)
             .Share();
}

void FacebookIntegrationService::Login() {
  if (loginState_ == ::LoginState::LoggedIn) {
    engine::Log::Info("FACEBOOK SERVICE: Discard FB login, state = " + std::string(engine::EnumName(loginState_)));
    return;
  }
  // Without an SDK the failure is signalled at once and the state stays as it was.
  if (!_sdk) {
    LoginFailedSignal.Dispatch();
    return;
  }
  loginState_ = ::LoginState::LoggingIn;
  _sdk->LogOut();
  std::weak_ptr<bool> alive = alive_;
  _sdk->LogInWithReadPermissions(DefaultPermissions, [this, alive](const sdk::SocialLoginAnswer& answer) {
    if (alive.expired()) return;
    UpdateState();
    if (!answer.error.empty()) engine::Log::Warning("FACEBOOK SERVICE: Login Error " + answer.error);
    // A cancelled login is told apart from a failed one and returns early, so that one answer
    // raises one signal.
    if (answer.cancelled) {
      LoginCancelledSignal.Dispatch();
      engine::Log::Info("FACEBOOK SERVICE: User cancelled login");
      return;
    }
    // The SDK's own login state decides between failure and success; the error text above is only
    // logged.
    if (!_sdk->IsLoggedIn()) {
      LoginFailedSignal.Dispatch();
      return;
    }
    engine::Log::Info("FACEBOOK SERVICE: Logged in with UserID: " + UserId());
    LoginCompleteSignal.Dispatch();
  });
}

void FacebookIntegrationService::Logout() {
  engine::Log::Info("FACEBOOK SERVICE : Logging out");
  if (_sdk) _sdk->LogOut();
  // Set directly, so that logging out also completes and signals when there is no SDK.
  loginState_ = ::LoginState::LoggedOut;
  LogoutCompleteSignal.Dispatch();
}

// Reads the current token on each call, so a permission granted a moment ago counts; no token
// means not granted.
bool FacebookIntegrationService::HasGrantedFriendlistPermission() const {
  auto token = _sdk ? _sdk->CurrentAccessToken() : std::nullopt;
  return token && std::find(token->permissions.begin(), token->permissions.end(), "user_friends") !=
                      token->permissions.end();
}
