/*
 * Acts as a store on the desktop: it offers products from a catalogue at computed prices and
 * approves, declines or fails purchases without charging money. Initialize picks the products, and
 * its queued answer has to run before InitiatePurchase can succeed. An approved purchase goes
 * through Pay, which writes it to the ledger before telling the listener. It stays there until the
 * listener returns Complete or ConfirmPendingPurchase removes it, and entries left over are
 * reported again after the next start.
 */
#include "sdk/store/desktop_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>

#include "engine/platform/file_io.h"
#include "engine/runtime/log.h"

namespace sdk {

const std::vector<DesktopCatalogueEntry>& ShippedDesktopCatalogue() {
  static const std::vector<DesktopCatalogueEntry> catalogue = {
      {"gems_coins_1", "Handful of coins", "A handful of coins", 0.99},
      {"gems_coins_2", "Pouch of coins", "A pouch of coins", 4.99},
      {"gems_coins_3", "Chest of coins", "A chest of coins", 9.99},
      {"gems_coins_4", "Vault of coins", "A vault of coins", 19.99},
      {"gems_gold_1", "Gold nugget", "A few gold bars", 1.99},
      {"gems_gold_2", "Gold stack", "A stack of gold bars", 4.99},
      {"gems_gold_3", "Gold crate", "A crate of gold bars", 9.99},
      {"gems_gold_4", "Gold hoard", "A hoard of gold bars", 24.99},
      {"offer_1", "Level-up offer", "A personal offer", 2.99},
      {"promo_1", "Promotion", "A limited promotion", 0.99},
  };
  return catalogue;
}

namespace {
std::string Fixed(double value, int decimals, char point) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text(buffer);
  if (point != '.')
    for (char& c : text)
      if (c == '.') c = point;
  return text;
}
}  // namespace

bool IsDesktopCurrency(const std::string& code) {
  return code == "USD" || code == "EUR" || code == "GBP" || code == "JPY";
}

DesktopPrice PriceIn(const std::string& code, double usd) {
  // Shop prices end in .99 (yen in whole tens).
  auto ninetyNine = [](double value) { return std::max(0.0, std::floor(value)) + 0.99; };
  if (code == "EUR") {
    // 4.99 dollars times 0.92 is about 4.59, floored to 4 and raised to 4.99, shown as "4,99" and
    // the euro sign. Amounts below 1 become 0.99.
    double amount = ninetyNine(usd * 0.92);
    return {static_cast<float>(amount), Fixed(amount, 2, ',') + " \u20ac"};
  }
  if (code == "GBP") {
    double amount = ninetyNine(usd * 0.79);
    return {static_cast<float>(amount), "\u00a3" + Fixed(amount, 2, '.')};
  }
  if (code == "JPY") {
    // The rate of 150 is split into 15 and 10 so that rounding falls on whole tens: 4.99 * 15 is
    // 74.85, rounded to 75, which makes 750 yen. The minimum of 10 keeps a tiny price from
    // becoming zero.
    double amount = std::max(10.0, std::round(usd * 15.0) * 10.0);
    return {static_cast<float>(amount), "\u00a5" + Fixed(amount, 0, '.')};
  }
  // Dollars, and any code not handled above, keep the catalogue price as it is.
  return {static_cast<float>(usd), "$" + Fixed(usd, 2, '.')};
}

// The match is exact and in lower case; an unset or unknown value means Ask.
DesktopStore::Answer DesktopStore::AnswerFromEnvironment() {
  const char* value = std::getenv("GAME_DESKTOP_STORE");
  std::string text = value ? value : "";
  if (text == "approve") return Answer::Approve;
  if (text == "decline") return Answer::Decline;
  if (text == "fail") return Answer::Fail;
  return Answer::Ask;
}

std::string DesktopStore::CurrencyFromEnvironment() {
  const char* value = std::getenv("GAME_DESKTOP_STORE_CURRENCY");
  std::string code = value ? value : "";
  return IsDesktopCurrency(code) ? code : "USD";
}

// An unsupported currency becomes USD here already, so the code stored in the products agrees with
// the prices PriceIn computes.
DesktopStore::DesktopStore(std::string ledgerFile, std::vector<DesktopCatalogueEntry> catalogue,
                           std::string currencyCode, Answer answer)
    : file_(std::move(ledgerFile)), catalogue_(std::move(catalogue)),
      currency_(IsDesktopCurrency(currencyCode) ? std::move(currencyCode) : "USD"), answer_(answer) {
  LoadLedger();
}

// A missing file is simply an empty ledger. One that cannot be read or parsed, even an empty one,
// counts as damaged and leaves ledger_ empty.
void DesktopStore::LoadLedger() {
  if (file_.empty() || !engine::FileExists(file_)) return;
  std::optional<std::vector<LedgerEntry>> read;
  try {
    read = ReadDesktopLedger(engine::ReadAllText(file_));
  } catch (const std::exception&) {
    read.reset();
  }
  if (read) {
    ledger_ = std::move(*read);
    return;
  }
  ledgerDamaged_ = true;
  engine::Log::Warning("Desktop store: the purchase ledger is damaged; it is kept as " + file_ +
                       ".damaged and no unconfirmed purchase is reported");
  try {
    // Moved aside so that the next StoreLedger does not overwrite it.
    engine::MoveFile(file_, file_ + ".damaged");
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Desktop store: the damaged ledger could not be moved: ") + error.what());
  }
}

bool DesktopStore::StoreLedger() {
  // Without a file the ledger lives in memory only; that counts as stored, so Pay still goes
  // through.
  if (file_.empty()) return true;
  try {
    std::string folder = engine::FolderOf(file_);
    if (!folder.empty()) engine::CreateDirectory(folder);
    engine::ReplaceFileAtomically(file_, WriteDesktopLedger(ledger_));
    return true;
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Desktop store: ledger not written: ") + error.what());
    return false;
  }
}

std::optional<StoreProduct> DesktopStore::Offered(const std::string& id) const {
  for (const auto& product : products_)
    if (product.id == id) return product;
  return std::nullopt;
}

void DesktopStore::Initialize(IStoreListener* listener, const std::vector<std::string>& ids) {
  listener_ = listener;
  products_.clear();
  // Products follow the order of ids, and ids the catalogue lacks are skipped. If none is left,
  // the listener gets NoProductsAvailable.
  for (const auto& id : ids)
    for (const auto& entry : catalogue_)
      if (entry.id == id) {
        DesktopPrice price = PriceIn(currency_, entry.usdPrice);
        products_.push_back({entry.id, true, {entry.title, entry.description, price.amount, currency_, price.text}});
        break;
      }
  answers_.Later([this] {
    if (!listener_) return;
    if (products_.empty()) {
      listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
      return;
    }
    // Set before the listener is told, so it can start a purchase from inside OnInitialized.
    initialized_ = true;
    listener_->OnInitialized(products_);
    // Unconfirmed purchases of an earlier run, once more, each on its own frame.
    for (const auto& entry : ledger_) {
      std::optional<StoreProduct> product = Offered(entry.productId);
      // A purchase whose product is not offered this time stays in the ledger for a later run.
      if (!product) continue;
      PurchaseEvent event{*product, entry.transactionId};
      answers_.Later([this, event] {
        if (listener_ && listener_->ProcessPurchase(event) == PurchaseProcessingResult::Complete) {
          // Matched by transaction, so another unconfirmed purchase of the same product stays.
          std::erase_if(ledger_, [&](const LedgerEntry& e) { return e.transactionId == event.transactionId; });
          StoreLedger();
        }
      });
    }
  });
}

void DesktopStore::Fail(const StoreProduct& product, PurchaseFailureReason reason) {
  answers_.Later([this, product, reason] {
    if (listener_) listener_->OnPurchaseFailed(product, reason);
  });
}

// The prefix of 8 characters and 24 random hex digits make 32, well within the 128 that IsLedgerId
// accepts.
std::string DesktopStore::NewTransactionId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string id = "desktop-";
  for (int i = 0; i < 24; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

// Calls listener_ unchecked, so callers test it first.
void DesktopStore::Pay(const StoreProduct& product) {
  // Kept before it is reported: a kill from here on reports it again at the next start.
  LedgerEntry entry{NewTransactionId(), product.id};
  ledger_.push_back(entry);
  if (!StoreLedger()) {
    // Nothing was recorded, so the entry is taken back and the purchase fails instead of being
    // reported without a record.
    ledger_.pop_back();
    listener_->OnPurchaseFailed(product, PurchaseFailureReason::Unknown);
    return;
  }
  engine::Log::Info("Desktop store: purchase of " + product.id + " approved (no money is charged here)");
  if (listener_->ProcessPurchase({product, entry.transactionId}) == PurchaseProcessingResult::Complete) {
    // Erased by id rather than position, because the listener can change ledger_ during
    // ProcessPurchase, for instance through ConfirmPendingPurchase.
    std::erase_if(ledger_, [&](const LedgerEntry& e) { return e.transactionId == entry.transactionId; });
    StoreLedger();
  }
}

// The first check that applies decides the reason: before initialisation even an unknown product
// fails with PurchasingUnavailable. The placeholder product carries the requested id, so the
// listener can still tell which purchase failed.
void DesktopStore::InitiatePurchase(const std::string& productId) {
  std::optional<StoreProduct> product = Offered(productId);
  if (!initialized_) return Fail(product.value_or(StoreProduct{productId, false, {}}),
                                 PurchaseFailureReason::PurchasingUnavailable);
  if (!product) return Fail(StoreProduct{productId, false, {}}, PurchaseFailureReason::ProductUnavailable);
  if (asking_) return Fail(*product, PurchaseFailureReason::ExistingPurchasePending);
  // A copy, so that the fallback to Decline holds for this purchase alone and answer_ stays Ask.
  Answer answer = answer_;
  if (answer == Answer::Ask && !confirmer_) {
    engine::Log::Info("Desktop store: nobody to confirm the purchase of " + productId + "; cancelled");
    answer = Answer::Decline;
  }
  switch (answer) {
    case Answer::Approve:
      answers_.Later([this, p = *product] {
        if (listener_) Pay(p);
      });
      return;
    case Answer::Decline: return Fail(*product, PurchaseFailureReason::UserCancelled);
    case Answer::Fail: return Fail(*product, PurchaseFailureReason::PaymentDeclined);
    case Answer::Ask: break;
  }
  // Set before confirmer_ runs, since it may answer on the spot and clear the flag.
  asking_ = true;
  std::weak_ptr<bool> alive = alive_;
  confirmer_(*product, [this, alive, p = *product](bool approved) {
    // The answer may come after the store is gone; then no member may be touched.
    auto living = alive.lock();
    if (!living || !*living) return;
    asking_ = false;
    if (approved)
      answers_.Later([this, p] {
        if (listener_) Pay(p);
      });
    else
      Fail(p, PurchaseFailureReason::UserCancelled);
  });
}

// Removes one entry, the oldest, as new ones are appended: after two purchases of "gems_coins_1" a
// single call leaves the second. An id without an entry changes nothing and writes no file.
void DesktopStore::ConfirmPendingPurchase(const std::string& productId) {
  auto it = std::find_if(ledger_.begin(), ledger_.end(), [&](const LedgerEntry& e) { return e.productId == productId; });
  if (it == ledger_.end()) return;
  ledger_.erase(it);
  StoreLedger();
}

// Queued answers are dropped with the listener, but ledger_ is left alone, so recorded purchases
// can be reported at a later start.
void DesktopStore::Detach() {
  listener_ = nullptr;
  answers_.Clear();
}

}  // namespace sdk
