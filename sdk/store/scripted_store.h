#pragma once
// A store for tests: its set-up answers with the scripted products, fails with a reason,
// answers late (after a number of polls) or never; each purchase takes the next scripted
// outcome (approved by default); purchases left from an earlier run are reported after
// the set-up. It records what the game asked of it.
#include <deque>
#include <string>
#include <vector>

#include "sdk/store/store.h"
#include "sdk/store/store_answers.h"

namespace sdk {

class ScriptedStore : public IStore {
 public:
  enum class InitAnswer { Products, Fail, Never };
  struct Outcome {
    enum class Kind { Approve, Fail, Never } kind = Kind::Approve;
    PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled;
  };
  struct Pending {
    std::string productId;
    std::string transactionId;
  };

  // Products: each available, priced as given.
  void AddProduct(const std::string& id, float price, const std::string& priceText, const std::string& currency = "USD",
                  bool available = true);
  void SetInitAnswer(InitAnswer answer, InitializationFailureReason reason = InitializationFailureReason::AppNotKnown) {
    initAnswer_ = answer;
    initFailure_ = reason;
  }
  // The set-up answers after this many polls (0: the first poll).
  void SetInitDelay(int polls) { initDelay_ = polls; }
  void QueueOutcome(Outcome outcome) { outcomes_.push_back(outcome); }
  void LeaveFromEarlierRun(const std::string& productId, const std::string& transactionId) {
    pending_.push_back({productId, transactionId});
  }

  void Initialize(IStoreListener* listener, const std::vector<std::string>& consumableProductIds) override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& productId) override;
  void Detach() override {
    listener_ = nullptr;
    answers_.Clear();
  }
  void Poll() override;

  // What the game asked.
  std::vector<std::string> setUpIds;
  int initializeCalls = 0;
  std::vector<std::string> purchasesStarted;
  std::vector<std::string> confirmed;  // transaction ids
  const std::vector<Pending>& pending() const { return pending_; }

 private:
  void AnswerInitialization();
  void Settle(const std::string& transactionId);
  const StoreProduct* Find(const std::string& id) const;

  IStoreListener* listener_ = nullptr;
  std::vector<StoreProduct> products_;
  InitAnswer initAnswer_ = InitAnswer::Products;
  InitializationFailureReason initFailure_ = InitializationFailureReason::AppNotKnown;
  int initDelay_ = 0;
  bool initWaiting_ = false;
  std::deque<Outcome> outcomes_;
  std::vector<Pending> pending_;
  int transactions_ = 0;
  StoreAnswers answers_;
};

}  // namespace sdk
