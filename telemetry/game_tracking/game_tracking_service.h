#pragma once
// The game's side of the analytics client, made by the launcher and kept across soft
// restarts. Initialize starts the client with the collector endpoint (the host, a build
// setting, followed by "/qmua/w"; always https) and the backend environment, takes over a
// previous client's install, starts the round tracker and holds every session start back;
// OnApplicationReady adds the game's parameters and lets the session start go out; Reset
// removes the game's parameters again.
//
// Host: GAME_ANALYTICS_HOST (environment, else the build definition). A test authority
// for a loopback collector: GAME_ANALYTICS_CA_FILE (PEM), trusted in addition to the
// system's.
#include <memory>
#include <string>

#include "foundation/injection/inject.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/remote_config/config_service.h"
#include "telemetry/game_tracking/tracking_parameters_provider.h"
#include "telemetry/performance/performance_tracking.h"
#include "telemetry/tracking/parameter_map.h"

#ifndef GAME_ANALYTICS_HOST
#define GAME_ANALYTICS_HOST "analytics.gemrush.invalid"
#endif

class GameTrackingService final : public TrackingService, public Injection::Injectable {
 public:
  static constexpr const char* EndpointPath = "/qmua/w";
  static constexpr const char* HostVariable = "GAME_ANALYTICS_HOST";
  static constexpr const char* AuthorityVariable = "GAME_ANALYTICS_CA_FILE";

  GameTrackingService();
  explicit GameTrackingService(std::string host) : host_(std::move(host)) {}

  // The launch measurement: started first thing by the launcher, sent at the splash's clean-up.
  void SetupLaunchPerformanceTracker() override;
  void Initialize() override;
  void OnApplicationReady() override;
  void OnLaunchFinished() override;
  void Reset() override;
  // "perf" with a tracker's result.
  void TrackPerformance(const PerformanceTrackerResult& result);

  void TrackGdprPopup(const std::string& action) override;
  void TrackAdsPopup(const std::string& action) override;

  std::string Endpoint() const { return host_ + EndpointPath; }
  static std::string HostFromBuildAndEnvironment();
  const std::shared_ptr<TrackingParametersProvider>& parametersProvider() const { return _trackingParametersProvider; }

 private:
  bool OnSessionStart(Zintu::Services::Tracking::ParameterMap& data);

  std::string host_;
  LaunchPerformanceTracker _bootstrapPerformanceTracker;
  std::shared_ptr<TrackingParametersProvider> _trackingParametersProvider;

  Injection::Injector* _injector = nullptr;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  std::shared_ptr<ConfigService> _configService;
  GAME_INJECT(Injection::Injectable, _injector, _facebookManager, _wtModel, _configService)
};
