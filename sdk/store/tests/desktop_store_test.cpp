/*
 * Runs the desktop store against a ledger file in a temporary directory and compares what the
 * listener hears, in order, with the expected texts. Polls are made by hand, so each test decides
 * when answers arrive. Reopening a store on the same path plays the part of a restart of the game.
 * Two further tests check the ledger's text format and the price texts without opening a store.
 */
#include "sdk/store/desktop_store.h"

#include <gtest/gtest.h>

#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "sdk/store/desktop_ledger.h"

namespace {

// Turns each callback into one line of text, so a single vector comparison checks kind, product,
// reason and order together. The default answer is Pending, which leaves a purchase in the ledger
// until it is confirmed.
struct Listener : sdk::IStoreListener {
  std::vector<std::string> events;
  sdk::PurchaseProcessingResult answer = sdk::PurchaseProcessingResult::Pending;
  void OnInitializeFailed(sdk::InitializationFailureReason r) override {
    events.push_back(std::string("init failed ") + sdk::ReasonName(r));
  }
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEvent& e) override {
    events.push_back("purchase " + e.product.id);
    return answer;
  }
  void OnPurchaseFailed(const sdk::StoreProduct& p, sdk::PurchaseFailureReason r) override {
    events.push_back("failed " + p.id + " " + sdk::ReasonName(r));
  }
  void OnInitialized(const std::vector<sdk::StoreProduct>& products) override {
    // front() needs at least one product, so a set-up using this listener must ask for an id the
    // catalogue sells.
    events.push_back("initialized " + std::to_string(products.size()) + " " + products.front().metadata.localizedPriceString);
  }
};

// The order of the members matters: ledger is built from root.Path(), so root has to come first.
// Open returns a store whose set-up has already been polled once.
struct DesktopStoreTest : ::testing::Test {
  engine::TempDataRoot root;
  std::string ledger = root.Path() + "/ledger.txt";
  Listener listener;
  std::unique_ptr<sdk::DesktopStore> Open(sdk::DesktopStore::Answer answer, const std::string& currency = "USD") {
    auto store = std::make_unique<sdk::DesktopStore>(ledger, sdk::ShippedDesktopCatalogue(), currency, answer);
    // One id is sold and the other isn't, so the count of 1 in "initialized 1" shows that the
    // unknown id was left out.
    store->Initialize(&listener, {"gems_gold_1", "not_sold"});
    store->Poll();
    return store;
  }
};

TEST_F(DesktopStoreTest, each_answer_reaches_the_listener_on_a_later_poll) {
  using A = sdk::DesktopStore::Answer;
  auto store = Open(A::Decline, "EUR");
  EXPECT_EQ(listener.events, std::vector<std::string>{"initialized 1 1,99 \u20ac"});
  store->InitiatePurchase("gems_gold_1");
  EXPECT_EQ(listener.events.size(), 1u);  // never inside the call
  store->Poll();
  store->SetAnswer(A::Fail);
  store->InitiatePurchase("gems_gold_1");
  store->Poll();
  store->InitiatePurchase("not_sold");
  store->Poll();
  // Asked on the confirmation screen: the player says yes.
  store->SetAnswer(A::Ask);
  // Keeping the callback lets the test leave the question open across a poll, as a real screen
  // would.
  std::function<void(bool)> pendingAnswer;
  store->SetConfirmer([&](const sdk::StoreProduct&, std::function<void(bool)> answer) { pendingAnswer = answer; });
  store->InitiatePurchase("gems_gold_1");
  // This second request fails with ExistingPurchasePending, and the poll below delivers that
  // before the player's yes, which explains the order of the last two events.
  store->InitiatePurchase("gems_gold_1");  // while the screen asks
  store->Poll();
  ASSERT_TRUE(pendingAnswer);
  pendingAnswer(true);
  store->Poll();
  EXPECT_EQ(listener.events, (std::vector<std::string>{
                                 "initialized 1 1,99 \u20ac", "failed gems_gold_1 UserCancelled",
                                 "failed gems_gold_1 PaymentDeclined", "failed not_sold ProductUnavailable",
                                 "failed gems_gold_1 ExistingPurchasePending", "purchase gems_gold_1"}));
  ASSERT_EQ(store->Unconfirmed().size(), 1u);
  // Pending until confirmed, and reported again by a store opened on the same ledger.
  Listener again;
  sdk::DesktopStore reopened(ledger, sdk::ShippedDesktopCatalogue());
  reopened.Initialize(&again, {"gems_gold_1"});
  // Answers queued while a poll runs wait for the next one, so two polls cover both the set-up and
  // a report queued by it.
  reopened.Poll();
  reopened.Poll();
  EXPECT_EQ(again.events.back(), "purchase gems_gold_1");
  reopened.ConfirmPendingPurchase("gems_gold_1");
  // Read from the file itself, so the confirmation must have reached the disk and not just the
  // store's memory.
  EXPECT_EQ(sdk::ReadDesktopLedger(engine::ReadAllText(ledger))->size(), 0u);
}

TEST_F(DesktopStoreTest, a_damaged_ledger_is_set_aside_once_and_holds_nothing) {
  // The second line has no tab between two fields, unlike the entries a ledger holds.
  engine::WriteAllText(ledger, "desktop-store-ledger 1\nbroken line\n");
  auto store = Open(sdk::DesktopStore::Answer::Approve);
  EXPECT_TRUE(store->LedgerWasDamaged());
  EXPECT_TRUE(store->Unconfirmed().empty());
  EXPECT_TRUE(engine::FileExists(ledger + ".damaged"));
  EXPECT_FALSE(engine::FileExists(ledger));
  // The first open moved the file away, so this one finds no ledger, which doesn't count as
  // damage.
  auto again = Open(sdk::DesktopStore::Answer::Approve);
  EXPECT_FALSE(again->LedgerWasDamaged());
}

TEST(DesktopLedgerTest, ledgers_read_back_and_anything_else_is_refused) {
  std::vector<sdk::LedgerEntry> entries = {{"t-1", "gems_gold_1"}, {"t-2", "offer_1"}};
  // The reader returns an optional, and an empty one is unequal to any vector, so a refusal fails
  // here too.
  EXPECT_EQ(sdk::ReadDesktopLedger(sdk::WriteDesktopLedger(entries)), entries);
  // In order: no header, another number in the header, no newline at the end, a space in the first
  // field, and an empty first field.
  for (const char* bad : {"", "desktop-store-ledger 2\n", "desktop-store-ledger 1\nt-1\tgems", "desktop-store-ledger 1\nt 1\tx\n",
                          "desktop-store-ledger 1\n\tx\n"})
    EXPECT_FALSE(sdk::ReadDesktopLedger(bad)) << bad;
}

TEST(DesktopPriceTest, prices_are_written_as_their_cultures_write_them) {
  // The same dollar price goes through each currency. Euros keep the number and change the
  // separator and the sign's place, while 4.99 becomes 3.99 in pounds and 750 in yen, without
  // decimals.
  EXPECT_EQ(sdk::PriceIn("USD", 4.99).text, "$4.99");
  EXPECT_EQ(sdk::PriceIn("EUR", 4.99).text, "4,99 \u20ac");
  EXPECT_EQ(sdk::PriceIn("GBP", 4.99).text, "\u00a33.99");
  EXPECT_EQ(sdk::PriceIn("JPY", 4.99).text, "\u00a5750");
}

}  // namespace
