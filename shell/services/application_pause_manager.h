#pragma once
// What happens when the application pauses and comes back: on a resume a new game session
// (unless a store purchase is under way) and an interstitial refresh.
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/iap_controller.h"

class ApplicationPauseManager : public Injection::Injectable {
 public:
  void OnApplicationPause(bool paused);

 private:
  void StartNewGameSession();

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<IAPController> _iapController;
  std::shared_ptr<IPromotionManager> _promotionManager;
  std::shared_ptr<IVideoAdsManager> _videoManager;
  GAME_INJECT(Injection::Injectable, _commandFactory, _facebookManager, _iapController, _promotionManager,
              _videoManager)
};

GAME_TYPE_NAME(ApplicationPauseManager, "ApplicationPauseManager")
