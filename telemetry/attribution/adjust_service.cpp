/*
 * Hands the session parameters, the start and the events to the attribution SDK. The one-time
 * start also subscribes to the login signal, so a completed login ends in the same Track call that
 * outside callers use.
 */
#include "telemetry/attribution/adjust_service.h"

#include "foundation/device/device_id.h"
#include "sdk/attribution/attribution_sdk.h"
#include "shell/environment/vyx_environment.h"

AdjustService::~AdjustService() {
  // The callback points at this object, and the login service may outlive it through its other
  // owners; a listener left behind would be called on a destroyed object.
  if (_facebookIntegrationService)
    _facebookIntegrationService->LoginCompleteSignal.RemoveListener(MakeCallback(this, &AdjustService::OnFacebookLogin));
}

void AdjustService::Initialize() {
  if (initialized_) return;
  // A second pass would add the listener again, and one login would then be tracked twice.
  initialized_ = true;
  const std::string mid = DeviceId::uniqueIdentifier();
  sdk::Attribution::AddSessionCallbackParameter("mid", mid);
  sdk::Attribution::AddSessionPartnerParameter("mid", mid);
  sdk::Attribution::Config config;
  config.appToken = AdjustTokens::AppToken;
  config.environment = VyxEnvironment::Env() == VyxEnvironment::Type::PRODUCTION ? sdk::Attribution::Environment::Production
                                                                                 : sdk::Attribution::Environment::Sandbox;
  config.logLevel = sdk::Attribution::LogLevel::Suppress;
  sdk::Attribution::Start(config);
  if (_facebookIntegrationService)
    _facebookIntegrationService->LoginCompleteSignal.AddListener(MakeCallback(this, &AdjustService::OnFacebookLogin));
}

void AdjustService::Track(const std::string& eventToken) { sdk::Attribution::TrackEvent({.token = eventToken}); }

void AdjustService::TrackPurchase(double amount, const std::string& currencyCode) {
  sdk::Attribution::TrackEvent({.token = AdjustTokens::PurchaseRevenue, .revenue = amount, .currency = currencyCode});
}

void AdjustService::OnFacebookLogin() { Track(AdjustTokens::FacebookLogin); }
