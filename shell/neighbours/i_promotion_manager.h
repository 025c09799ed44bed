#pragma once
// The server's promotion: fetched, kept, shown on its trigger through the sales screen and
// confirmed once bought. Meta implements it; on its own there is no promotion.
#include <memory>
#include <string>

#include "engine/core/routine_handle.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/purchasable_model.h"

namespace engine {
class GameObject;
}

enum class PromoTrigger : int { None = 0, AfterLogin = 1, AfterLevelUp = 2, AfterOneRound = 3 };
GAME_ENUM(PromoTrigger, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(AfterLogin), GAME_ENUM_VALUE(AfterLevelUp),
          GAME_ENUM_VALUE(AfterOneRound))

class IPromotionManager {
 public:
  virtual ~IPromotionManager() = default;
  // With the current promotion, or none; the tournament pages and the sale cell listen.
  Signal<std::shared_ptr<PurchasableModel>> PromotionUpdated;

  virtual std::shared_ptr<PurchasableModel> CurrentPromotion() const { return nullptr; }
  // A trigger has allowed the current promotion to be shown.
  virtual bool HasEnqueueablePromotion() const { return false; }
  virtual void Initialize() {}
  // The current promotion exists, is available and is active.
  virtual bool IsPromotionAvailable() const { return false; }
  virtual std::shared_ptr<engine::RoutineHandle> RefreshFromMockData() { return nullptr; }
  // Starts (at most one at a time) the refresh from the game server; null when none runs.
  virtual std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() { return nullptr; }
  // The intro for a first package, then the sales screen; null when nothing is to be shown.
  virtual std::shared_ptr<engine::RoutineHandle> EnqueuePromotion() { return nullptr; }
  virtual void CheckForEnqueuablePromotionForTrigger(PromoTrigger /*trigger*/) {}
  virtual void ConfirmPromotionPurchase(const std::shared_ptr<PurchasableModel>& /*promotion*/) {}

  // Fills the tournament pages' sale-cell slot with the current promotion's cell, which
  // opens its sale. Nothing on its own.
  virtual void ConfigureSaleCell(engine::GameObject& /*slot*/) {}
  // The current promotion's identifier (empty when there is none).
  virtual std::string CurrentPromotionId() const { return {}; }
};

GAME_TYPE_NAME(IPromotionManager, "IPromotionManager")
