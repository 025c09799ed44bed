/*
 * Runs the analytics client through the game's start-up. Initialize uses none of the injected
 * services, so it can run before injection; OnApplicationReady needs them and connects the client
 * to the game's parameters and session handler. The client itself is static, so what is set here
 * stays in force beyond a single call, and Reset must be given the same provider object that was
 * added.
 */
#include "telemetry/game_tracking/game_tracking_service.h"

#include <cstdlib>

#include "engine/net/http_client.h"
#include "foundation/utilities/log.h"
#include "shell/environment/vyx_environment.h"
#include "shell/migration/native_client_migration.h"
#include "telemetry/tracking/call_id.h"
#include "telemetry/tracking/round_tracker.h"
#include "telemetry/tracking/tracking.h"

using Zintu::Services::Tracking::CallId;
using Zintu::Services::Tracking::Environment;
using Zintu::Services::Tracking::ParameterMap;
using Zintu::Services::Tracking::Tracking;

GameTrackingService::GameTrackingService() : host_(HostFromBuildAndEnvironment()) {}

std::string GameTrackingService::HostFromBuildAndEnvironment() {
  const char* host = std::getenv(HostVariable);
  // A variable that is set but empty counts as unset, so the build's host is used.
  return host && *host ? std::string(host) : std::string(GAME_ANALYTICS_HOST);
}

void GameTrackingService::SetupLaunchPerformanceTracker() {
  _bootstrapPerformanceTracker.Setup(NativeClientMigration::NeedsMigration());
}

void GameTrackingService::OnLaunchFinished() { _bootstrapPerformanceTracker.Finish(); }

void GameTrackingService::TrackPerformance(const PerformanceTrackerResult& result) {
  PerformanceTracking::TrackPerformance(result);
}

void GameTrackingService::Initialize() {
  // Once the client is initialised its HTTP client is left alone, so a repeated Initialize does
  // not add the authority again.
  if (const char* authority = std::getenv(AuthorityVariable); authority && *authority && !Tracking::IsInitialized()) {
    // A client that was set earlier is kept and extended, so its other settings survive.
    auto client = Tracking::httpClient() ? Tracking::httpClient() : std::make_shared<engine::HttpClient>();
    try {
      client->AddTrustedCertificatesFile(authority);
    } catch (const std::exception& error) {
      // An unreadable file is logged and the launch goes on with the authorities the client
      // already has.
      Utilities::Log::Error(std::string("Tracking: the analytics authority could not be read: ") + error.what());
    }
    Tracking::SetHttpClient(client);
  }
  Tracking::Init(Endpoint());
  switch (VyxEnvironment::Env()) {
    case VyxEnvironment::Type::PRODUCTION: Tracking::SetEnvironment(Environment::Release); break;
    case VyxEnvironment::Type::STAGING: Tracking::SetEnvironment(Environment::Staging); break;
    // Any environment other than production and staging reports as CI, which keeps it apart from
    // release data.
    default: Tracking::SetEnvironment(Environment::CI); break;
  }
  // Leaves before the takeover below, so while the client is off a pending migration stays pending
  // for a later launch.
  if (Tracking::IsDisabled()) return;
  if (NativeClientMigration::NeedsMigrateTracking()) {
    // The marks come before DidMigrateTracking: if the run ended in between, the takeover would be
    // repeated and not lost.
    Tracking::MarkAsSent(CallId::APP_INSTALL);
    Tracking::MarkAsSent(CallId::DERIVED_ATTRIBUTION);
    NativeClientMigration::DidMigrateTracking();
  }
  Tracking::roundTracker().StartLifecycle(Tracking::persistentDataPath());
  Tracking::SetOnSessionStart([](ParameterMap&) { return false; });
}

void GameTrackingService::OnApplicationReady() {
  _trackingParametersProvider = std::make_shared<TrackingParametersProvider>();
  // Injected before it is added, so the client does not meet a provider without its services.
  if (_injector) _injector->Inject(*_trackingParametersProvider);
  Tracking::AddParameterProvider(_trackingParametersProvider);
  if (_facebookManager && _facebookManager->IsLoggedIn()) Tracking::SetFacebookUserId(_facebookManager->UserId());
  // The handler captures this, so the service has to live as long as the client may start
  // sessions.
  Tracking::SetOnSessionStart([this](ParameterMap& data) { return OnSessionStart(data); });
}

bool GameTrackingService::OnSessionStart(ParameterMap& data) {
  // The count is sent just for a logged-in player; without a tournament model it is "0".
  if (_facebookManager && _facebookManager->IsLoggedIn())
    data.Set("friends_playing", std::to_string(_wtModel ? _wtModel->GetOpponentsCount() : 0));
  return true;
}

void GameTrackingService::Reset() {
  // Makes a second Reset, or one before OnApplicationReady, do nothing.
  if (!_trackingParametersProvider) return;
  Tracking::RemoveParameterProvider(_trackingParametersProvider);
  _trackingParametersProvider.reset();
}

void GameTrackingService::TrackGdprPopup(const std::string& action) {
  // Without a config service the version is sent as 0.
  const auto version = _configService ? _configService->GetConfigs().zintu_legal_gdpr.version : 0;
  Tracking::Track("ltp", ParameterMap{{"action", action}, {"ltp_version", std::to_string(version)}});
}

void GameTrackingService::TrackAdsPopup(const std::string& action) {
  const auto version = _configService ? _configService->GetConfigs().zintu_legal_ads.version : 0;
  Tracking::Track("ltp",
                  ParameterMap{{"action", action}, {"type", std::string("ads")}, {"ltp_version", std::to_string(version)}});
}
