#pragma once
// Our store layer: what the game relies on of an in-app store. Consumable products are
// set up once; the store answers the set-up later (products with localized metadata) or
// fails with a reason; a purchase is reported with its transaction id, and the listener
// answers it complete or pending; a pending purchase stays with the store (and is
// reported again at the next start) until it is confirmed. Answers never arrive inside
// the call that asked: they come on a later frame (Poll).
#include <string>
#include <vector>

namespace sdk {

struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedDescription;
  float localizedPrice = 0;
  std::string isoCurrencyCode;
  std::string localizedPriceString;
};

struct StoreProduct {
  std::string id;
  bool availableToPurchase = false;
  ProductMetadata metadata;
};

enum class InitializationFailureReason : int { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason : int {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};
enum class PurchaseProcessingResult : int { Complete = 0, Pending = 1 };

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

struct PurchaseEvent {
  StoreProduct product;
  std::string transactionId;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
};

class IStore {
 public:
  virtual ~IStore() = default;
  // Once; the listener must outlive the store's answers (or call Detach).
  virtual void Initialize(IStoreListener* listener, const std::vector<std::string>& consumableProductIds) = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Confirms the oldest pending purchase of the product; nothing when there is none.
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
  // No answer reaches the listener after this.
  virtual void Detach() = 0;
  // Delivers the answers due (the frame loop calls it; tests may too).
  virtual void Poll() = 0;
};

}  // namespace sdk
