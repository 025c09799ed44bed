#pragma once
// The store of this machine. It sells from a shipped catalogue, priced in one of a few
// currencies as their cultures write them (GAME_DESKTOP_STORE_CURRENCY: USD, EUR, GBP,
// JPY; USD by default). Each purchase is confirmed by the player on a small screen of its
// own (the confirmer the app installs; no money is charged here); headless,
// GAME_DESKTOP_STORE=approve|decline|fail answers without asking, and with neither the
// purchase is cancelled. A reported purchase is kept in a ledger file, replaced
// crash-safely, until the game confirms it; what the ledger holds at start is reported
// again after the set-up, as stores do. A damaged ledger is set aside once as
// "<file>.damaged" and the store then holds no unconfirmed purchase.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/store/desktop_ledger.h"
#include "sdk/store/store.h"
#include "sdk/store/store_answers.h"

namespace sdk {

struct DesktopCatalogueEntry {
  std::string id;
  std::string title;
  std::string description;
  double usdPrice = 0;
};

// The desktop's products, by the store ids of the game's shipped product list.
const std::vector<DesktopCatalogueEntry>& ShippedDesktopCatalogue();

// A price in a currency as its culture writes it ("$1.99", "1,99 €", "£1.59", "¥300").
struct DesktopPrice {
  float amount = 0;
  std::string text;
};
DesktopPrice PriceIn(const std::string& currencyCode, double usdPrice);
// The codes PriceIn knows; any other is written as USD.
bool IsDesktopCurrency(const std::string& currencyCode);

class DesktopStore : public IStore {
 public:
  enum class Answer { Ask, Approve, Decline, Fail };
  // Asks the player about the product; the answer (true: buy) may come on a later frame.
  using Confirmer = std::function<void(const StoreProduct& product, std::function<void(bool)> answer)>;

  static Answer AnswerFromEnvironment();
  static std::string CurrencyFromEnvironment();

  DesktopStore(std::string ledgerFile, std::vector<DesktopCatalogueEntry> catalogue,
               std::string currencyCode = "USD", Answer answer = Answer::Ask);

  ~DesktopStore() override { *alive_ = false; }

  void SetConfirmer(Confirmer confirmer) { confirmer_ = std::move(confirmer); }
  void SetAnswer(Answer answer) { answer_ = answer; }

  void Initialize(IStoreListener* listener, const std::vector<std::string>& consumableProductIds) override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& productId) override;
  void Detach() override;
  void Poll() override { answers_.Poll(); }

  const std::vector<LedgerEntry>& Unconfirmed() const { return ledger_; }
  bool LedgerWasDamaged() const { return ledgerDamaged_; }

 private:
  void LoadLedger();
  bool StoreLedger();
  std::optional<StoreProduct> Offered(const std::string& id) const;
  void Fail(const StoreProduct& product, PurchaseFailureReason reason);
  void Pay(const StoreProduct& product);
  std::string NewTransactionId();

  std::string file_;
  std::vector<DesktopCatalogueEntry> catalogue_;
  std::string currency_;
  Answer answer_;
  Confirmer confirmer_;
  IStoreListener* listener_ = nullptr;
  std::vector<StoreProduct> products_;
  std::vector<LedgerEntry> ledger_;
  bool ledgerDamaged_ = false;
  bool initialized_ = false;
  bool asking_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  StoreAnswers answers_;
};

}  // namespace sdk
