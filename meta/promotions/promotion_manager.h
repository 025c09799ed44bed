#pragma once
// The current server promotion, kept under the store "Promotion": refreshed from
// "/promotions", its pictures preloaded into the image cache, allowed to show by its
// trigger, shown (after the intro for a first package) and confirmed once bought.
#include <memory>
#include <optional>
#include <string_view>

#include "economy/backend/backend.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "foundation/persistence/common_serializer.h"
#include "meta/promotions/promotion_model.h"
#include "meta/promotions/promotion_screens.h"
#include "shell/neighbours/i_promotion_manager.h"

class PromotionManager : public IPromotionManager,
                         public Injection::Injectable,
                         public std::enable_shared_from_this<PromotionManager> {
 public:
  static constexpr std::int32_t StoreFormatVersion = 1;
  static constexpr const char* MockResource = "Mocks/Backend/PromotionsCall";

  struct CachedData : CommonSerializer<CachedData> {
    std::optional<PromotionModel::Data> CurrentPromotion;
    static void Describe(JsonFields<CachedData>& f) { f.Field("CurrentPromotion", &CachedData::CurrentPromotion); }
  };

  std::shared_ptr<PurchasableModel> CurrentPromotion() const override { return current_; }
  const std::shared_ptr<PromotionModel>& Promotion() const { return current_; }
  std::string CurrentPromotionId() const override { return current_ ? current_->Properties().Identifier : ""; }
  bool HasEnqueueablePromotion() const override { return hasEnqueueable_; }
  void Initialize() override;
  bool IsPromotionAvailable() const override;
  std::shared_ptr<engine::RoutineHandle> RefreshFromMockData() override;
  std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() override;
  std::shared_ptr<engine::RoutineHandle> EnqueuePromotion() override;
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger trigger) override;
  void ConfirmPromotionPurchase(const std::shared_ptr<PurchasableModel>& promotion) override;
  void ConfigureSaleCell(engine::GameObject& slot) override {
    if (_screens && current_) _screens->ConfigureSaleCell(slot, current_, *this);
  }

  // Steps 3 to 5 of a refresh, on an answer the call's parse read.
  void ApplyAnswer(const PromotionResponse& answer);
  // The promotion made from stored or answered data, with its injected fields.
  std::shared_ptr<PromotionModel> Make(PromotionModel::Data data);
  // https, or plain http to a loopback host.
  static bool IsDownloadableAddress(std::string_view url);
  // Downloads the current promotion's missing pictures one after another.
  engine::RoutinePtr PreloadImages();

 private:
  engine::RoutinePtr Refresh(bool ownsSlot);
  engine::RoutinePtr RefreshFromText(std::string text);
  engine::RoutinePtr Enqueue();
  std::shared_ptr<engine::RoutineHandle> Run(engine::RoutinePtr routine);
  void Save();

  std::shared_ptr<PromotionModel> current_;
  std::shared_ptr<engine::RoutineHandle> refresh_;
  bool hasEnqueueable_ = false;
  bool initialized_ = false;

  std::shared_ptr<CommandFactory> _commandFactory;
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IAPController> _iapController;
  std::shared_ptr<IAPModel> _iapModel;
  std::shared_ptr<IImageCacheService> _imageCache;
  std::shared_ptr<PromotionScreens> _screens;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory, _backend, _mainPlayer, _iapController, _iapModel, _imageCache,
              _screens, _coroutineRunner)
};

GAME_TYPE_NAME(PromotionManager, "PromotionManager")
