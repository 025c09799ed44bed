#pragma once
// The offers whose store purchase was started and not yet consumed, by store product id,
// stored as "pending_purchase_cache". Coin and gold packages leave no entry.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "economy/neighbours/meta_services.h"
#include "shell/neighbours/rewards_delta.h"
#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"

class PendingPurchase {
 public:
  PendingPurchase() = default;
  PendingPurchase(std::int32_t packageNumber, RewardsDelta rewards)
      : _packageNumber(packageNumber), _rewards(std::move(rewards)) {}
  std::int32_t PackageNumber() const { return _packageNumber; }
  const RewardsDelta& Rewards() const { return _rewards; }

  std::int32_t _packageNumber = 0;
  RewardsDelta _rewards;
  static void Describe(JsonFields<PendingPurchase>& f) {
    f.Field("_packageNumber", &PendingPurchase::_packageNumber).Field("_rewards", &PendingPurchase::_rewards);
  }
};

class PendingPurchaseCache : public CommonSerializer<PendingPurchaseCache> {
 public:
  static constexpr const char* StoreName = "pending_purchase_cache";

  static std::unique_ptr<PendingPurchaseCache> LoadOrCreate() {
    return CommonSerializer<PendingPurchaseCache>::LoadOrCreate(StoreName, 1, nullptr);
  }
  void AddAndSave(const std::string& storeProductId, const std::shared_ptr<PurchasableModel>& purchasable);
  std::optional<PendingPurchase> Get(const std::string& storeProductId) const;
  void RemoveAndSave(const std::string& storeProductId);

  std::map<std::string, PendingPurchase> _data;
  static void Describe(JsonFields<PendingPurchaseCache>& f) { f.Field("_data", &PendingPurchaseCache::_data); }
};

// The store transactions already granted, kept beside the cache so that a purchase the
// store reports again (killed before it was consumed) is never granted twice.
class GrantedStoreTransactions : public CommonSerializer<GrantedStoreTransactions> {
 public:
  static constexpr const char* StoreName = "granted_store_transactions";
  static constexpr std::size_t Kept = 200;

  static std::unique_ptr<GrantedStoreTransactions> LoadOrCreate() {
    return CommonSerializer<GrantedStoreTransactions>::LoadOrCreate(StoreName, 1, nullptr);
  }
  bool Contains(const std::string& transactionId) const;
  // False when it could not be saved.
  bool AddAndSave(const std::string& transactionId);

  std::vector<std::string> _transactions;  // oldest first
  static void Describe(JsonFields<GrantedStoreTransactions>& f) {
    f.Field("_transactions", &GrantedStoreTransactions::_transactions);
  }
};
