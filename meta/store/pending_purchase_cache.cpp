/*
 * Keeps the two purchase records in memory and writes them out after each change, so that a later
 * run can load them.
 */
#include "meta/store/pending_purchase_cache.h"

#include <algorithm>

#include "foundation/logging/zyn_debug.h"

void PendingPurchaseCache::AddAndSave(const std::string& storeProductId,
                                      const std::shared_ptr<PurchasableModel>& purchasable) {
  // Without a purchasable there are no rewards to remember; an entry already stored for the id
  // stays as it is.
  if (!purchasable) return;
  _data[storeProductId] = PendingPurchase(purchasable->GetPackageNumber(), purchasable->GetRewards());
  Save(StoreName, nullptr);
  ZynDebug::Log("[PENDING PURCHASE] added: " + storeProductId);
}

std::optional<PendingPurchase> PendingPurchaseCache::Get(const std::string& storeProductId) const {
  auto it = _data.find(storeProductId);
  if (it == _data.end()) return std::nullopt;
  return it->second;
}

void PendingPurchaseCache::RemoveAndSave(const std::string& storeProductId) {
  // Nothing to remove changes no stored data.
  if (_data.erase(storeProductId) == 0) return;
  ZynDebug::Log("[PENDING PURCHASE] removed: " + storeProductId);
  Save(StoreName, nullptr);
}

bool GrantedStoreTransactions::Contains(const std::string& transactionId) const {
  return std::find(_transactions.begin(), _transactions.end(), transactionId) != _transactions.end();
}

bool GrantedStoreTransactions::AddAndSave(const std::string& transactionId) {
  // A known id is not added twice, but Save still runs, so a call after a failed save tries again.
  if (!Contains(transactionId)) _transactions.push_back(transactionId);
  // Drops the oldest ids first: with 201 stored, the first one goes.
  if (_transactions.size() > Kept)
    _transactions.erase(_transactions.begin(), _transactions.end() - static_cast<std::ptrdiff_t>(Kept));
  return Save(StoreName, nullptr);
}
