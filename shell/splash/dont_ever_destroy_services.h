#pragma once
// The holder of the launcher's long-lived services and of the one camera every screen's
// canvas is drawn with; kept across every scene load from its creation on.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/runtime/type_name.h"
#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/launcher_services.h"

class DontEverDestroyServices : public engine::Component {
 public:
  std::shared_ptr<TrackingService> trackingService;
  std::shared_ptr<IInterstitialAdsService> interstitialAdsService;
  std::shared_ptr<IAPController> iapController;
  std::shared_ptr<IAPModel> iapModel;
  std::shared_ptr<IAdjustService> attributionService;
  std::shared_ptr<::LifeRefillManager> LifeRefillManager;
  engine::Ref<engine::Camera> UiCamera;

  // The one holder in the loaded scenes (empty when there is none).
  static engine::Ref<DontEverDestroyServices> FindInstance();

  void Awake() override;
};

GAME_TYPE_NAME(DontEverDestroyServices, "DontEverDestroyServices")
