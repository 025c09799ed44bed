/*
 * Plays the store from values a test has set, with no network or payment. Initialize just notes
 * the request, and Poll counts down the delay, answers the set-up directly and then runs the
 * queued answers. Purchase reports and failures go through that queue, so the listener hears them
 * after the asking call has returned. A reported purchase sits in pending_ until the listener
 * answers Complete or the game confirms it, and its transaction id then moves to confirmed.
 */
#include "sdk/store/scripted_store.h"

#include <algorithm>

namespace sdk {

void ScriptedStore::AddProduct(const std::string& id, float price, const std::string& priceText,
                               const std::string& currency, bool available) {
  StoreProduct product;
  product.id = id;
  product.availableToPurchase = available;
  product.metadata = {"Title of " + id, "Description of " + id, price, currency, priceText};
  products_.push_back(std::move(product));
}

const StoreProduct* ScriptedStore::Find(const std::string& id) const {
  for (const auto& product : products_)
    if (product.id == id) return &product;
  return nullptr;
}

void ScriptedStore::Initialize(IStoreListener* listener, const std::vector<std::string>& consumableProductIds) {
  ++initializeCalls;
  listener_ = listener;
  setUpIds = consumableProductIds;
  if (initAnswer_ != InitAnswer::Never) initWaiting_ = true;
}

void ScriptedStore::Poll() {
  // With a delay of 2, the first two polls count down and the third answers. Purchases left from
  // an earlier run are queued during that answer, so answers_.Poll() below reports them in the
  // same poll, after OnInitialized.
  if (initWaiting_) {
    if (initDelay_ > 0) {
      --initDelay_;
    } else {
      // Cleared before answering, so that a listener calling Initialize again from its callback
      // keeps the new wait.
      initWaiting_ = false;
      AnswerInitialization();
    }
  }
  answers_.Poll();
}

void ScriptedStore::AnswerInitialization() {
  if (!listener_) return;
  if (initAnswer_ == InitAnswer::Fail) {
    listener_->OnInitializeFailed(initFailure_);
    return;
  }
  // Follows the order of the requested ids. An id with no scripted product is dropped silently,
  // and availableToPurchase isn't looked at.
  std::vector<StoreProduct> offered;
  for (const auto& id : setUpIds)
    if (const StoreProduct* product = Find(id)) offered.push_back(*product);
  listener_->OnInitialized(offered);
  // Purchases the store still holds are reported again.
  for (const auto& left : pending_) {
    const StoreProduct* product = Find(left.productId);
    if (!product) continue;
    PurchaseEvent event{*product, left.transactionId};
    // Queued, not called here, because Settle erases from pending_ while this loop walks it. The
    // listener is checked again on delivery, since it may have detached by then.
    answers_.Later([this, event] {
      if (listener_ && listener_->ProcessPurchase(event) == PurchaseProcessingResult::Complete) Settle(event.transactionId);
    });
  }
}

void ScriptedStore::InitiatePurchase(const std::string& productId) {
  purchasesStarted.push_back(productId);
  Outcome outcome;
  // An empty queue leaves the default outcome, Approve. An outcome is used up even when the
  // product turns out to be unknown.
  if (!outcomes_.empty()) {
    outcome = outcomes_.front();
    outcomes_.pop_front();
  }
  const StoreProduct* found = Find(productId);
  StoreProduct product = found ? *found : StoreProduct{productId, false, {}};
  if (outcome.kind == Outcome::Kind::Never) return;
  // An unknown product fails as ProductUnavailable whatever reason was scripted, but a Never
  // outcome has already returned silently above.
  if (!found || outcome.kind == Outcome::Kind::Fail) {
    auto reason = found ? outcome.reason : PurchaseFailureReason::ProductUnavailable;
    answers_.Later([this, product, reason] {
      if (listener_) listener_->OnPurchaseFailed(product, reason);
    });
    return;
  }
  PurchaseEvent event{product, "scripted-" + std::to_string(++transactions_)};
  answers_.Later([this, event] {
    if (!listener_) return;
    // Held before the listener is told, so a ConfirmPendingPurchase made inside ProcessPurchase
    // finds it.
    pending_.push_back({event.product.id, event.transactionId});
    if (listener_->ProcessPurchase(event) == PurchaseProcessingResult::Complete) Settle(event.transactionId);
  });
}

void ScriptedStore::Settle(const std::string& transactionId) {
  confirmed.push_back(transactionId);
  std::erase_if(pending_, [&](const Pending& p) { return p.transactionId == transactionId; });
}

void ScriptedStore::ConfirmPendingPurchase(const std::string& productId) {
  // New entries go to the back, so the first match is the product's oldest.
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.productId == productId; });
  if (it == pending_.end()) return;
  confirmed.push_back(it->transactionId);
  pending_.erase(it);
}

}  // namespace sdk
