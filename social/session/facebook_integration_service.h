#pragma once
// The session with the social network over our social SDK layer: start-up, login, logout,
// the user id (remembered in the preference "qmu_facebook_id", never cleared) and the token.
#include <memory>
#include <string>
#include <vector>

#include "foundation/injection/inject.h"
#include "sdk/social/social_sdk.h"
#include "shell/neighbours/i_facebook_integration_service.h"

class FacebookIntegrationService : public IFacebookIntegrationService, public Injection::Injectable {
 public:
  static constexpr const char* UserIdPreference = "qmu_facebook_id";
  // One entry holding all three names.
  static const std::vector<std::string> DefaultPermissions;

  FacebookIntegrationService() = default;
  explicit FacebookIntegrationService(std::shared_ptr<sdk::ISocialSdk> sdk) : _sdk(std::move(sdk)) {}

  ::InitializationState InitializationState() const override { return initializationState_; }
  ::LoginState LoginState() const override { return loginState_; }
  std::string UserId() const override;
  std::string AccessTokenString() const override;
  // Ends when the SDK is initialised, or when its initialisation failed (logged): the game
  // then goes on without social features.
  engine::RoutinePtr Initialize() override;
  void Login() override;
  void Logout() override;
  bool HasGrantedFriendlistPermission() const override;

  sdk::ISocialSdk* Sdk() const { return _sdk.get(); }

 private:
  void UpdateState();
  void OnInitComplete();

  ::InitializationState initializationState_ = ::InitializationState::NotInitialized;
  ::LoginState loginState_ = ::LoginState::None;
  bool initAttemptEnded_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<sdk::ISocialSdk> _sdk;
  GAME_INJECT(Injection::Injectable, _sdk)
};

GAME_TYPE_NAME(FacebookIntegrationService, "FacebookIntegrationService")
