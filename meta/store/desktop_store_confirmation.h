#pragma once
// The desktop store's confirmation screen ("DesktopStoreConfirm"): the product, its price
// and that no money is charged here; buy or cancel. Closing it cancels.
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "foundation/routines/coroutine_runner.h"
#include "sdk/store/desktop_store.h"
#include "shell/modals/modal_scene_root.h"

class DesktopStoreConfirmRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(DesktopStoreConfirmRoot)
 public:
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _productText;
  engine::Ref<engine::Label> _priceText;
  engine::Ref<engine::Button> _buyButton;
  // Outlives the screen, which goes when dismissed.
  std::shared_ptr<bool> approved = std::make_shared<bool>(false);

  void Configure(const sdk::StoreProduct& product);
  void OnBuyPressed();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_titleText", _titleText);
    visit("_productText", _productText);
    visit("_priceText", _priceText);
    visit("_buyButton", _buyButton);
  }
};

// Asks the player on that screen for each desktop purchase.
class DesktopStoreConfirmation final : public Injection::Injectable,
                                       public std::enable_shared_from_this<DesktopStoreConfirmation> {
 public:
  void Install(sdk::DesktopStore& store);

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

void RegisterDesktopStoreConfirmScreen();

GAME_TYPE_NAME(DesktopStoreConfirmRoot, "DesktopStoreConfirmRoot")
GAME_TYPE_NAME(DesktopStoreConfirmation, "DesktopStoreConfirmation")
