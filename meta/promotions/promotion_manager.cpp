/*
 * Keeps at most one promotion in current_ and moves it from the store or the server to the
 * screens. Initialize restores the stored one; a refresh parses an answer and hands it to
 * ApplyAnswer, which replaces current_, starts the picture downloads, announces the change and
 * saves. A matching trigger then raises hasEnqueueable_, and Enqueue spends that flag to show the
 * promotion. The routines hold a shared pointer to the manager, so it must be owned by a
 * std::shared_ptr, and its injected fields must be set before Initialize.
 */
#include "meta/promotions/promotion_manager.h"

#include <exception>

#include "engine/core/coroutine.h"
#include "engine/core/resources.h"
#include "engine/net/url_host.h"
#include "engine/platform/player_prefs.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/routines/coroutine_runner.h"
#include "shell/image_cache/load_image_from_url_command.h"

// The prefix tests are case-sensitive and pin the scheme to the start. Https needs only a
// non-empty host, while plain http passes for the three exact loopback names alone.
bool PromotionManager::IsDownloadableAddress(std::string_view url) {
  if (url.rfind("https://", 0) == 0) return !engine::UrlHost(url).empty();
  if (url.rfind("http://", 0) != 0) return false;
  const std::string host = engine::UrlHost(url);
  return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

void PromotionManager::Initialize() {
  // A second pass would add a second level-up listener.
  if (initialized_) return;
  initialized_ = true;
  auto cached = CachedData::LoadOrCreate(PromotionConstants::ModelPrefStoreKey, StoreFormatVersion, nullptr);
  if (cached && cached->CurrentPromotion) {
    current_ = Make(*cached->CurrentPromotion);
    Run(PreloadImages());
  }
  if (_mainPlayer)
    _mainPlayer->LevelUpSignal().AddListener(
        Callback<std::int32_t>([this](std::int32_t) { CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterLevelUp); }));
}

// Data holds only what is stored, so the services are attached here each time. The model gets a
// weak pointer back, since a shared one would make manager and model keep each other alive.
std::shared_ptr<PromotionModel> PromotionManager::Make(PromotionModel::Data data) {
  auto promotion = std::make_shared<PromotionModel>(std::move(data));
  promotion->MainPlayer = _mainPlayer;
  promotion->ImageCache = _imageCache;
  promotion->InAppPurchaseController = _iapController;
  promotion->InAppModel = _iapModel;
  promotion->Manager = weak_from_this();
  return promotion;
}

bool PromotionManager::IsPromotionAvailable() const { return current_ && current_->IsAvailable() && current_->IsActive(); }

std::shared_ptr<engine::RoutineHandle> PromotionManager::Run(engine::RoutinePtr routine) {
  return _coroutineRunner ? _coroutineRunner->StartRoutine(std::move(routine))
                          : CoroutineRunner::StartRoutine(std::move(routine));
}

// With no promotion an empty record is written, so a cleared promotion does not return at the next
// start.
void PromotionManager::Save() {
  CachedData data;
  if (current_) data.CurrentPromotion = current_->Properties();
  data.Save(PromotionConstants::ModelPrefStoreKey, nullptr);
}

void PromotionManager::ApplyAnswer(const PromotionResponse& answer) {
  std::optional<PromotionModel::Data> data;
  try {
    data = PromotionModel::FromResponse(answer);
  } catch (const std::exception& error) {  // a date the calendar cannot convert: unusable
    ZynDebug::LogWarning("", std::string("[PROMO] unusable promotion: ") + error.what());
  }
  if (data) {
    // PreloadImages takes current_ when it is called, so the new promotion must be in place first.
    current_ = Make(std::move(*data));
    Run(PreloadImages());
  } else {
    current_.reset();
  }
  // Sent for a cleared promotion too, with a null pointer.
  PromotionUpdated.Dispatch(current_);
  Save();
}

std::shared_ptr<engine::RoutineHandle> PromotionManager::RefreshFromBackend() {
  // Callers during a running refresh share its handle. The IsDone test also covers a routine that
  // ended inside Run, before refresh_ was assigned.
  if (refresh_ && !refresh_->IsDone()) return refresh_;
  if (!_backend) return nullptr;
  refresh_ = Run(Refresh(true));
  return refresh_;
}

std::shared_ptr<engine::RoutineHandle> PromotionManager::RefreshFromMockData() {
  if (refresh_ && !refresh_->IsDone()) return refresh_;
  auto text = engine::Resources::LoadText(MockResource);
  if (!text) return nullptr;
  refresh_ = Run(RefreshFromText(std::move(*text)));
  return refresh_;
}

engine::RoutinePtr PromotionManager::RefreshFromText(std::string text) {
  // The lambda captures nothing: its parameters live in the coroutine frame, while captures would
  // die with the temporary lambda.
  return [](std::shared_ptr<PromotionManager> self, std::string text) -> engine::Coroutine {
    if (text.empty()) {
      self->refresh_.reset();
      ZynDebug::LogError("PROMO", "Invalid or null json content found!");
      co_return;
    }
    try {
      self->ApplyAnswer(PromotionsCall::ParsePromotionResponseFromString(text));
    } catch (const std::exception& error) {
      ZynDebug::LogError("PROMO", std::string("Invalid or null json content found! ") + error.what());
    }
    self->refresh_.reset();
    co_yield nullptr;
  }(shared_from_this(), std::move(text))
             .Share();
}

engine::RoutinePtr PromotionManager::Refresh(bool ownsSlot) {
  return [](std::shared_ptr<PromotionManager> self, bool ownsSlot) -> engine::Coroutine {
    auto call = std::make_shared<PromotionsCall>();
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    // After a call error, or without JsonObject, the current promotion and its stored copy stay as
    // they are.
    if (!call->IsError() && call->Response().JsonObject) {
      std::optional<PromotionResponse> answer;
      try {
        answer = call->ParseResponse();
      } catch (const std::exception& error) {
        ZynDebug::LogWarning("", std::string("[PROMO] unreadable answer: ") + error.what());
      }
      // An answer that does not read is no promotion, as one with an empty id.
      self->ApplyAnswer(answer.value_or(PromotionResponse{}));
    }
    // The refresh after a purchase passes false, so it cannot clear a slot that another routine
    // holds.
    if (ownsSlot) self->refresh_.reset();
  }(shared_from_this(), ownsSlot)
             .Share();
}

engine::RoutinePtr PromotionManager::PreloadImages() {
  return [](std::shared_ptr<PromotionManager> self, std::shared_ptr<PromotionModel> promotion) -> engine::Coroutine {
    if (!promotion || !self->_commandFactory) co_return;
    for (const auto& image : promotion->Properties().Images) {
      if (self->_imageCache && self->_imageCache->HasSprite(image.HashKey)) continue;
      // Addresses come from the server: https only (plain http to this machine for tests).
      if (!IsDownloadableAddress(image.Url)) {
        ZynDebug::LogWarning("", "[PROMO] picture address refused: " + image.Url);
        // While a refused picture is missing from the cache, IsAvailable is false for the whole
        // promotion.
        continue;
      }
      co_yield self->_commandFactory->Get<LoadImageFromUrlCommand>()->Run(image.HashKey, image.Url);
    }
  }(shared_from_this(), current_)
             .Share();
}

void PromotionManager::CheckForEnqueuablePromotionForTrigger(PromoTrigger trigger) {
  // Only raises the flag: a trigger that does not match leaves an earlier one standing.
  if (!current_ || !current_->IsAvailable() || current_->TriggerType() != trigger) return;
  hasEnqueueable_ = true;
  ZynDebug::Log("[PROMO] Promotion " + current_->BuyIdentifier() + " allowed to be shown by trigger " +
                engine::EnumToString(trigger));
}

std::shared_ptr<engine::RoutineHandle> PromotionManager::EnqueuePromotion() { return Run(Enqueue()); }

engine::RoutinePtr PromotionManager::Enqueue() {
  return [](std::shared_ptr<PromotionManager> self) -> engine::Coroutine {
    if (!self->hasEnqueueable_ || !self->current_) co_return;
    // The local copy keeps the promotion alive if a refresh replaces current_ while a screen is
    // up.
    auto promotion = self->current_;
    if (!promotion->IsActive() && promotion->IsFirstPackage()) {
      if (self->_screens) co_yield self->_screens->ShowSalesIntro(promotion);
      // Activated after the intro and before the sale, so the sale screen already sees IsActive as
      // true.
      promotion->ActivatePromotion();
    }
    ZynDebug::Log("[PROMO] Promotion " + promotion->BuyIdentifier() + " will be shown!");
    self->hasEnqueueable_ = false;
    if (self->_screens) co_yield self->_screens->ShowSale(promotion);
  }(shared_from_this())
             .Share();
}

void PromotionManager::ConfirmPromotionPurchase(const std::shared_ptr<PurchasableModel>& promotion) {
  ZynDebug::Log("[PROMO] ConfirmPromotionPurchase");
  if (promotion) {
    auto& prefs = engine::PlayerPrefs::Instance();
    // The server may send this promotion again; the mark makes IsBought true for it, and so
    // IsAvailable false.
    prefs.SetInt(promotion->BuyIdentifier(), 1);
    prefs.Save();
  }
  current_.reset();
  // Outside the refresh slot: it runs even while another refresh does.
  if (_backend) Run(Refresh(false));
}
