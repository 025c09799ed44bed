#pragma once
// The game's parameters on every event, after the client's own: the player's level,
// currencies and boost stocks, the game server's user id, unlimited lives, the running
// live event and sale, the screen layout, the social login and the tailored-ads setting.
#include <memory>

#include "foundation/injection/inject.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/settings/user_settings.h"
#include "telemetry/tracking/parameter_provider.h"

class TrackingParametersProvider : public Zintu::Services::Tracking::IParameterProvider, public Injection::Injectable {
 public:
  void AddParametersTo(Zintu::Services::Tracking::ParameterMap& data) override;

 protected:
  std::shared_ptr<IBackend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IRegularEventsModel> _events;
  std::shared_ptr<IPromotionManager> _promotionManager;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<UserSettings> _userSettings;
  GAME_INJECT(Injection::Injectable, _backend, _mainPlayer, _events, _promotionManager, _facebookManager, _userSettings)
};

// The browser build's provider: the page's session id as "sid". Nothing makes it here.
class WebGlTrackingParametersProvider final : public TrackingParametersProvider {
 public:
  struct WebGlTrackingParameters {
    std::string SessionId;  // JSON key "session"
  };
  // The page's parameters as JSON text; none logs the warning "missing EXTRA_TRACKING_PARAMS".
  explicit WebGlTrackingParametersProvider(const std::string* pageParametersJson);
  void AddParametersTo(Zintu::Services::Tracking::ParameterMap& data) override;

  WebGlTrackingParameters parameters;
};
