#pragma once
// Keeps the one current level-up offer under the store "Offer": asks the game server for
// a new one on every level-up, rejects it when the sales screen is closed unbought and
// forgets it once the purchase is confirmed. Generate and reject share one routine slot.
#include <memory>
#include <optional>

#include "economy/backend/backend.h"
#include "economy/backend/offer_calls.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "foundation/persistence/common_serializer.h"
#include "meta/offers/offer_model.h"
#include "shell/neighbours/i_offer_manager.h"

class OfferManager : public IOfferManager,
                     public Injection::Injectable,
                     public std::enable_shared_from_this<OfferManager> {
 public:
  static constexpr const char* StoreName = "Offer";
  static constexpr std::int32_t StoreFormatVersion = 1;

  struct CachedData : CommonSerializer<CachedData> {
    std::optional<OfferModel::Data> CurrentOffer;
    static void Describe(JsonFields<CachedData>& f) { f.Field("CurrentOffer", &CachedData::CurrentOffer); }
  };

  std::shared_ptr<PurchasableModel> CurrentOffer() const override { return current_; }
  const std::shared_ptr<OfferModel>& Offer() const { return current_; }
  bool IsOfferAvailable() const override { return current_ && current_->IsAvailable(); }
  bool CanProvideOffers() const override;
  void Initialize() override;
  void ConfirmOffer(const std::shared_ptr<PurchasableModel>& offer) override;
  std::shared_ptr<engine::RoutineHandle> GenerateLevelUpOffer() override;
  std::shared_ptr<engine::RoutineHandle> RejectLevelUpOffer() override;

  // The offer an answer makes (none for a null answer), with its injected fields and prices.
  std::shared_ptr<OfferModel> OfferFromAnswer(const GenerateOfferMobileCall::GenerateOfferResponse& answer) const;
  bool IsBusy() const { return routine_ && !routine_->IsDone(); }

 private:
  engine::RoutinePtr Generate();
  engine::RoutinePtr Reject(std::shared_ptr<OfferModel> offer);
  std::shared_ptr<engine::RoutineHandle> Start(engine::RoutinePtr routine);
  void Fill(OfferModel& offer) const;
  void Save();

  std::shared_ptr<OfferModel> current_;
  std::shared_ptr<engine::RoutineHandle> routine_;
  bool initialized_ = false;

  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IAPController> _iapController;
  std::shared_ptr<IAPModel> _iapModel;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(Injection::Injectable, _backend, _mainPlayer, _iapController, _iapModel, _coroutineRunner)
};

GAME_TYPE_NAME(OfferManager, "OfferManager")
