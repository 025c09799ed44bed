#pragma once
// The sales screens as the promotion manager reaches them, the sale cell built into the
// tournament pages' slot, and the scenes "Sales" and "SalesIntro".
#include <memory>

#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "meta/promotions/promotion_screens.h"
#include "shell/neighbours/i_promotion_manager.h"

class MetaSalesScreens : public PromotionScreens, public Injection::Injectable {
 public:
  engine::RoutinePtr ShowSalesIntro(std::shared_ptr<PromotionModel> promotion) override;
  engine::RoutinePtr ShowSale(std::shared_ptr<PromotionModel> promotion) override;
  void ConfigureSaleCell(engine::GameObject& slot, std::shared_ptr<PromotionModel> promotion) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IPromotionManager> _promotionManager;
  GAME_INJECT(Injection::Injectable, _commandFactory, _promotionManager)
};

void RegisterSalesScreens();

GAME_TYPE_NAME(MetaSalesScreens, "MetaSalesScreens")
