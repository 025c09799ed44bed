#pragma once
// The real shops and get-lives screen behind the shell's show commands. A shop opens only
// while the store is available (else the "label_store_unavailable" popup), tracks its
// opening and shows until the player closes it.
#include <functional>
#include <memory>

#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "shell/menu_modals/store_screens.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/tracking_and_social_services.h"

class MetaStoreScreens : public StoreScreens, public Injection::Injectable {
 public:
  engine::RoutinePtr ShowShop(ResourceType currency) override;
  engine::RoutinePtr ShowGetLives() override;

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IAPController> _iapController;
  std::shared_ptr<PaymentTrackingCalls> _paymentTrackingCalls;
  GAME_INJECT(Injection::Injectable, _commandFactory, _iapController, _paymentTrackingCalls)
};

GAME_TYPE_NAME(MetaStoreScreens, "MetaStoreScreens")
