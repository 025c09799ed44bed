#pragma once
// The coin and gold shops: a header, a picture and one lane per package. A lane shows the
// package's picture, amount, store price, bonus and best-buy mark; its buy button starts
// the purchase and stays off until the purchase command ends. A lane whose product is
// not configured is hidden.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/routine_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "meta/shops/shop_models.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/tracking_and_social_services.h"

class ShopCoinsOrGoldEntryController final : public engine::Copyable<ShopCoinsOrGoldEntryController>,
                                             public Injection::Injectable {
 public:
  engine::Ref<engine::Image> _decorationImage;
  engine::Ref<engine::Label> _priceText;
  engine::Ref<engine::Label> _amountText;
  engine::Ref<engine::Label> _highlightText;
  engine::Ref<engine::GameObject> _extraHighlightSceneNode;
  engine::Ref<engine::Button> _buyPackageButton;

  void Configure(const StorePackageModel& package);
  void OnBuyPackageButtonClicked();
  // Confirms the store's pending purchase of the lane's product (a developer button's).
  void ConsumeProductDebug();
  void Update() override;

  const std::optional<ConfiguredProduct>& product() const { return product_; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_decorationImage", _decorationImage);
    visit("_priceText", _priceText);
    visit("_amountText", _amountText);
    visit("_highlightText", _highlightText);
    visit("_extraHighlightSceneNode", _extraHighlightSceneNode);
    visit("_buyPackageButton", _buyPackageButton);
  }

 private:
  std::optional<StorePackageModel> package_;
  std::optional<ConfiguredProduct> product_;
  std::shared_ptr<engine::RoutineHandle> purchase_;
  bool listening_ = false;

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IAPModel> _iapModel;
  std::shared_ptr<IAPController> _iapController;
  std::shared_ptr<PaymentTrackingCalls> _paymentTrackingCalls;
  GAME_INJECT(Injection::Injectable, _commandFactory, _iapModel, _iapController, _paymentTrackingCalls)
};

class ShopGoldRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(ShopGoldRoot)
 public:
  engine::Ref<engine::Label> _headerText;
  engine::Ref<engine::Image> _decorationImage;
  std::vector<engine::Ref<ShopCoinsOrGoldEntryController>> goldLaneControllers;

  void Configure(const StoreConfigurationModel& configuration);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_headerText", _headerText);
    visit("_decorationImage", _decorationImage);
    for (auto& lane : goldLaneControllers) visit("goldLaneControllers", lane);
  }

 private:
  Injection::Injector* _injector = nullptr;
  GAME_INJECT(ModalSceneRoot, _injector)
};

class ShopCoinsRoot final : public ShopGoldRoot {
  GAME_SCENE_ROOT(ShopCoinsRoot)
};

GAME_TYPE_NAME(ShopCoinsOrGoldEntryController, "ShopCoinsOrGoldEntryController")
GAME_TYPE_NAME(ShopGoldRoot, "ShopGoldRoot")
GAME_TYPE_NAME(ShopCoinsRoot, "ShopCoinsRoot")
