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
  void ConfigureSaleCell(engine::GameObject& slot, std::shared_ptr<PromotionModel> promotion,
                         IPromotionManager& manager) override;

 private:
  // No manager of its own: the manager holds these screens, and the cell is given it.
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

void RegisterSalesScreens();

GAME_TYPE_NAME(MetaSalesScreens, "MetaSalesScreens")
