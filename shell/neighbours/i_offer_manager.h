#pragma once
// The personal level-up offer: at most one at a time, made by the game server after a
// level-up, sold on the sales screen. Meta implements it; on its own there is no offer.
#include <memory>

#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/purchasable_model.h"

class IOfferManager {
 public:
  virtual ~IOfferManager() = default;
  virtual std::shared_ptr<PurchasableModel> CurrentOffer() const { return nullptr; }
  virtual bool IsOfferAvailable() const { return false; }
  // From level 9 on.
  virtual bool CanProvideOffers() const { return false; }
  virtual void Initialize() {}
  virtual void ConfirmOffer(const std::shared_ptr<PurchasableModel>& /*offer*/) {}
  // Both share one server routine: while one runs, either returns it and starts nothing.
  virtual std::shared_ptr<engine::RoutineHandle> GenerateLevelUpOffer() { return nullptr; }
  virtual std::shared_ptr<engine::RoutineHandle> RejectLevelUpOffer() { return nullptr; }

  Signal<std::shared_ptr<PurchasableModel>> LevelUpOfferGenerated;
  Signal<std::shared_ptr<PurchasableModel>> LevelUpOfferAccepted;
  Signal<std::shared_ptr<PurchasableModel>> LevelUpOfferRejected;
};

GAME_TYPE_NAME(IOfferManager, "IOfferManager")
