/*
 * Generates, stores, confirms and rejects the single current offer. Each request runs as a
 * coroutine in the shared slot, waits for the server, then changes the offer in memory, writes it
 * to the store and signals listeners, in that order. Initialize restores the stored offer and
 * subscribes to level-ups, so it has to run before a level-up can trigger a request.
 */
#include "meta/offers/offer_manager.h"

#include <exception>

#include "economy/backend/offer_calls.h"
#include "engine/core/coroutine.h"
#include "foundation/json/json.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/routines/coroutine_runner.h"

// Gates on the player's level now, while OfferModel::IsAvailable tests the level the offer was
// made at. Generating does not consult this.
bool OfferManager::CanProvideOffers() const { return _mainPlayer && _mainPlayer->Level() > 8; }

// These links are not part of the stored data, so they must be set before UpdatePricesAndTexts,
// which gives up without a controller and model.
void OfferManager::Fill(OfferModel& offer) const {
  offer.MainPlayer = _mainPlayer;
  offer.InAppPurchaseController = _iapController;
  offer.InAppModel = _iapModel;
}

void OfferManager::Initialize() {
  // A second run would add a second level-up listener.
  if (initialized_) return;
  initialized_ = true;
  auto cached = CachedData::LoadOrCreate(StoreName, StoreFormatVersion, nullptr);
  if (cached && cached->CurrentOffer) {
    current_ = std::make_shared<OfferModel>(*cached->CurrentOffer);
    Fill(*current_);
    if (current_->UpdatePricesAndTexts()) Save();
  }
  if (_mainPlayer)
    _mainPlayer->LevelUpSignal().AddListener(Callback<std::int32_t>([this](std::int32_t) { GenerateLevelUpOffer(); }));
}

void OfferManager::Save() {
  CachedData data;
  // Without a current offer the field stays empty, so saving also erases the stored one.
  if (current_) data.CurrentOffer = current_->Properties();
  data.Save(StoreName, nullptr);
}

void OfferManager::ConfirmOffer(const std::shared_ptr<PurchasableModel>& offer) {
  ZynDebug::Log("[OFFER] ConfirmOffer");
  // Listeners run before the reset and can still read the offer through CurrentOffer.
  LevelUpOfferAccepted.Dispatch(offer);
  current_.reset();
  Save();
}

std::shared_ptr<engine::RoutineHandle> OfferManager::Start(engine::RoutinePtr routine) {
  routine_ = _coroutineRunner ? _coroutineRunner->StartRoutine(std::move(routine))
                              : CoroutineRunner::StartRoutine(std::move(routine));
  return routine_;
}

std::shared_ptr<engine::RoutineHandle> OfferManager::GenerateLevelUpOffer() {
  ZynDebug::Log("[OFFER] GenerateLevelUpOffer");
  // The running handle may belong to a reject; no generate call is queued behind it.
  if (IsBusy()) return routine_;
  if (!_backend) return nullptr;
  return Start(Generate());
}

std::shared_ptr<engine::RoutineHandle> OfferManager::RejectLevelUpOffer() {
  ZynDebug::Log("[OFFER] RejectLevelUpOffer");
  if (IsBusy()) return routine_;
  if (!_backend) return nullptr;
  return Start(Reject(current_));
}

std::shared_ptr<OfferModel> OfferManager::OfferFromAnswer(
    const GenerateOfferMobileCall::GenerateOfferResponse& answer) const {
  auto offer = std::make_shared<OfferModel>();
  Fill(*offer);
  auto& p = offer->Properties();
  p.Origin = OfferModel::PlatformOrigin::Mobile;
  p.OfferType = OfferModel::LevelOfferType;
  p.RewardsDelta = answer.RewardsDelta;
  p.FullStorePackageIdentifier = answer.StorePackageId.value_or("");
  p.PackageNumber = answer.PackageNumber.value_or(0);
  p.Discount = answer.Discount.value_or(0);
  // The level is read when the answer arrives, not when the request was sent.
  p.PlayerLevel = _mainPlayer ? _mainPlayer->Level() : 0;
  p.RewardsPayload = JSON::Serialize(answer.RewardsDelta);
  offer->UpdatePricesAndTexts();
  return offer;
}

namespace {
// The answer as an object, or none (no parsed answer, null, or not what the call reads).
template <class Call>
std::optional<decltype(std::declval<Call>().ParseResponse())> AnswerOf(const Call& call) {
  JSONNode* json = call.Response().JsonObject.get();
  if (call.IsError() || !json || json->IsNull()) return std::nullopt;
  try {
    return call.ParseResponse();
  } catch (const std::exception& error) {
    ZynDebug::LogWarning("", std::string("[OFFER] unreadable answer: ") + error.what());
    return std::nullopt;
  }
}
}  // namespace

engine::RoutinePtr OfferManager::Generate() {
  // The coroutine takes the manager as a parameter, not a capture: its frame then owns the
  // reference after the temporary lambda is gone.
  return [](std::shared_ptr<OfferManager> self) -> engine::Coroutine {
    auto call = std::make_shared<GenerateOfferMobileCall>();
    co_yield self->_backend->Request(call, TimeoutBehaviourType::DiscardFromQueue);
    const bool answered = !call->IsError() && call->Response().JsonObject != nullptr;
    // Without an answer the offer is dropped from memory only: no save, no signal. A JSON null
    // does count as answered and goes on to store and signal "no offer".
    if (!answered) {
      self->current_.reset();
      self->routine_.reset();
      co_return;
    }
    auto answer = AnswerOf(*call);
    self->current_ = answer ? self->OfferFromAnswer(*answer) : nullptr;
    ZynDebug::Log("Saving offer: " + (self->current_ ? self->current_->ToString() : std::string("null")));
    self->Save();
    // The slot is still taken here, so a listener asking for another request gets this handle
    // back.
    self->LevelUpOfferGenerated.Dispatch(self->current_);
    self->routine_.reset();
  }(shared_from_this())
             .Share();
}

engine::RoutinePtr OfferManager::Reject(std::shared_ptr<OfferModel> offer) {
  return [](std::shared_ptr<OfferManager> self, std::shared_ptr<OfferModel> offer) -> engine::Coroutine {
    auto call = std::make_shared<RejectOfferCall>();
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    if (!call->IsError() && call->Response().JsonObject != nullptr) {
      auto answer = AnswerOf(*call);
      // ConfirmOffer ignores the slot and may have emptied current_ during the wait, hence the
      // comparison.
      if (answer && answer->IsValid() && self->current_ == offer) self->current_.reset();
      self->Save();
      self->LevelUpOfferRejected.Dispatch(offer);
    }
    self->routine_.reset();
  }(shared_from_this(), std::move(offer))
             .Share();
}
