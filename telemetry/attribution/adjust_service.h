#pragma once
// The game's attribution service over the attribution SDK: started once with the app
// token (production or sandbox by the backend environment) and the device id as the
// session parameter "mid"; afterwards social logins, level 5 and purchase revenue go out
// as events. The app and event tokens are build settings of the attribution account.
#include <memory>
#include <string>

#include "foundation/injection/inject.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/i_facebook_integration_service.h"
#include "shell/neighbours/tracking_and_social_services.h"

#ifndef GAME_ATTRIBUTION_APP_TOKEN
#define GAME_ATTRIBUTION_APP_TOKEN "gemrush0app0"
#endif
#ifndef GAME_ATTRIBUTION_LOGIN_TOKEN
#define GAME_ATTRIBUTION_LOGIN_TOKEN "fblog0"
#endif
#ifndef GAME_ATTRIBUTION_LEVEL5_TOKEN
#define GAME_ATTRIBUTION_LEVEL5_TOKEN "lvl5up"
#endif
#ifndef GAME_ATTRIBUTION_REVENUE_TOKEN
#define GAME_ATTRIBUTION_REVENUE_TOKEN "revenu"
#endif

struct AdjustTokens {
  static constexpr const char* AppToken = GAME_ATTRIBUTION_APP_TOKEN;
  static constexpr const char* FacebookLogin = GAME_ATTRIBUTION_LOGIN_TOKEN;
  static constexpr const char* LevelUp5 = GAME_ATTRIBUTION_LEVEL5_TOKEN;
  static constexpr const char* PurchaseRevenue = GAME_ATTRIBUTION_REVENUE_TOKEN;
};

class AdjustService final : public IAdjustService, public Injection::Injectable {
 public:
  ~AdjustService() override;

  // Once: the session parameters, the start, then the login listener.
  void Initialize() override;
  void Track(const std::string& eventToken) override;
  void TrackPurchase(double amount, const std::string& currencyCode) override;

 private:
  void OnFacebookLogin();

  bool initialized_ = false;
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  GAME_INJECT(Injection::Injectable, _facebookIntegrationService)
};

// Does nothing; for set-ups without the SDK.
class MockAdjustService final : public IAdjustService {
 public:
  void Initialize() override {}
  void Track(const std::string&) override {}
  void TrackPurchase(double, const std::string&) override {}
};

GAME_TYPE_NAME(AdjustService, "AdjustService")
GAME_TYPE_NAME(MockAdjustService, "MockAdjustService")
