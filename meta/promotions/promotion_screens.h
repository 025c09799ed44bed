#pragma once
// The screens a promotion is shown on: the sales intro, the sales screen and the sale cell. The sales
// module implements them; on their own nothing shows.
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "shell/neighbours/i_promotion_manager.h"

class PromotionModel;
namespace engine {
class GameObject;
}

class PromotionScreens {
 public:
  virtual ~PromotionScreens() = default;
  virtual engine::RoutinePtr ShowSalesIntro(std::shared_ptr<PromotionModel> /*promotion*/) { return nullptr; }
  virtual engine::RoutinePtr ShowSale(std::shared_ptr<PromotionModel> /*promotion*/) { return nullptr; }
  // Builds the sale cell in the slot on first use and configures it with the promotion.
  virtual void ConfigureSaleCell(engine::GameObject& /*slot*/, std::shared_ptr<PromotionModel> /*promotion*/,
                                 IPromotionManager& /*manager*/) {}
};

GAME_TYPE_NAME(PromotionScreens, "PromotionScreens")
