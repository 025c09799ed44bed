#pragma once
// The screens a promotion is shown on: the sales intro and the sales screen. The sales
// module implements them; on their own nothing shows.
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"

class PromotionModel;

class PromotionScreens {
 public:
  virtual ~PromotionScreens() = default;
  virtual engine::RoutinePtr ShowSalesIntro(std::shared_ptr<PromotionModel> /*promotion*/) { return nullptr; }
  virtual engine::RoutinePtr ShowSale(std::shared_ptr<PromotionModel> /*promotion*/) { return nullptr; }
};

GAME_TYPE_NAME(PromotionScreens, "PromotionScreens")
