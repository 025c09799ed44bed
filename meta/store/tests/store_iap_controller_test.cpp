/*
 * Drives the purchase controller through whole runs of the game: set-up, buying, failure, and
 * purchases left over from a run that ended early. The fixture binds a scripted store, the
 * catalogue model and small counting stubs, then Launch builds a controller over them. Store and
 * saved preferences outlive the controller, so a test can put data there first and launch
 * afterwards, as a restart would. Frames poll the store before stepping the world, and balances
 * are compared with the amount read beforehand. The last test uses the desktop store and a forked
 * process that really is killed.
 */
#include "meta/store/store_iap_controller.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "economy/commands/iap_commands.h"
#include "economy/commands/tests/economy_fixture.h"
#include "shell/localization/tests/english_texts.h"
#include "engine/platform/player_prefs.h"
#include "sdk/store/desktop_store.h"
#include "sdk/store/scripted_store.h"
#include "shell/input_block/i_block_input_engine.h"
#include "shell/loading/loading_root.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"

using namespace economy_testing;
using localization_testing::EnglishTexts;

namespace {

// Sold under "offer_1", which the scripted store lists at $2.99. The number 7 and the 20 gold are
// the values the tests look for again in the pending entry and in the balance.
struct Offer : PurchasableModel {
  PurchaseType Type() const override { return PurchaseType::LevelUpOffer; }
  std::string GetFullStorePackageIdentifier() const override { return "offer_1"; }
  std::int32_t GetPackageNumber() const override { return 7; }
  RewardsDelta GetRewards() const override {
    RewardsDelta d;
    d.GoldDelta = 20;
    return d;
  }
};

// Stands in for both the offer and the promotion manager with one counter, so `confirmed` tells
// that a sale was confirmed but not through which of the two.
struct Sellers : IOfferManager, IPromotionManager {
  std::shared_ptr<PurchasableModel> offer = std::make_shared<Offer>();
  int confirmed = 0;
  std::shared_ptr<PurchasableModel> CurrentOffer() const override { return offer; }
  void ConfirmOffer(const std::shared_ptr<PurchasableModel>&) override { ++confirmed; }
  void ConfirmPromotionPurchase(const std::shared_ptr<PurchasableModel>&) override { ++confirmed; }
};

// Counts the popup and hands back a null routine, so there is no animation for the purchase flow
// to wait on.
struct Popups : RewardPopups {
  int shown = 0;
  engine::RoutinePtr Show(Kind, const std::string&, const std::string&, const RewardList&, bool, bool) override {
    ++shown;
    return nullptr;
  }
};

// Keeps the amounts with their currency codes in call order, so a test can tell a purchase
// reported twice from one reported once.
struct Revenue : IAdjustService {
  std::vector<std::pair<double, std::string>> purchases;
  void Initialize() override {}
  void Track(const std::string&) override {}
  void TrackPurchase(double amount, const std::string& code) override { purchases.emplace_back(amount, code); }
};

// Gives out a fresh token on request and never reports a block, which keeps input locking out of
// these tests.
struct NoInputLock : IBlockInputEngine {
  std::shared_ptr<BlockInputToken> LockInput(const std::string&) override { return std::make_shared<BlockInputToken>(); }
  void UnlockInput(const std::shared_ptr<BlockInputToken>&) override {}
  void LockInputOneFrame() override {}
  bool IsBlocked() const override { return false; }
};

// The store, model and stubs live as long as the fixture, while `controller` is replaced by each
// Launch. That split is what lets one test play several runs.
struct StoreTest : EconomyTest {
  EnglishTexts texts;
  std::shared_ptr<sdk::ScriptedStore> store = std::make_shared<sdk::ScriptedStore>();
  std::shared_ptr<StoreIAPModel> model = std::make_shared<StoreIAPModel>();
  std::shared_ptr<StoreIAPController> controller;
  std::shared_ptr<Sellers> sellers = std::make_shared<Sellers>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<Revenue> revenue = std::make_shared<Revenue>();

  // Lists three products although the catalogue asks for ten, so the model has both available and
  // unavailable ones to report. `sellers` is one object bound under two interfaces.
  StoreTest() {
    RegisterLoadingScreen();
    store->AddProduct("gems_coins_1", 0.99f, "$0.99");
    store->AddProduct("gems_gold_1", 1.99f, "$1.99");
    store->AddProduct("offer_1", 2.99f, "$2.99");
    injector.Bind<IAPModel>(model);
    injector.Bind<IOfferManager>(sellers);
    injector.Bind<IPromotionManager>(sellers);
    injector.Bind<RewardPopups>(popups);
    injector.Bind<IAdjustService>(revenue);
    injector.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    injector.Bind<ModalSceneManager>(std::make_shared<ModalSceneManager>());
    injector.Bind<IBlockInputEngine>(std::make_shared<NoInputLock>());
  }
  // A new run: a controller over the same store and stored data.
  void Launch(std::shared_ptr<sdk::IStore> other = nullptr) {
    // `other` takes the scripted store's place for this controller alone; StepFrames goes on
    // polling the fixture's own `store`.
    controller = std::make_shared<StoreIAPController>(model, other ? other : store);
    injector.Bind<IAPController>(controller);
    Start();
    controller->Initialize();
    // Enough polls for a store that answers promptly. A test with a slower answer has to step
    // further frames itself.
    StepFrames(3);
  }
  // The store delivers its answers from Poll, so polling first lets the world's routines see an
  // answer in the frame it arrives.
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) {
      store->Poll();
      Step();
    }
  }
  void Step() { world.Step(); }
  std::shared_ptr<engine::RoutineHandle> Buy(const std::string& id) {
    return factory.Get<PerformIapPurchaseAsyncCommand>()->ExecuteAsync(id);
  }
  // Gives up after 400 frames and returns false, so a purchase that never ends fails the caller's
  // ASSERT and doesn't hang the run.
  bool Done(const std::shared_ptr<engine::RoutineHandle>& h) {
    for (int i = 0; i < 400 && !h->IsDone(); ++i) StepFrames(1);
    return h->IsDone();
  }
  // Reads the saved text past the controller's objects, so it shows what a later run would find;
  // "" means nothing was saved.
  std::string Stored(const std::string& name) {
    return engine::PlayerPrefs::Instance().GetString(StoredModels::Key(name), "");
  }
};

// The second Initialize must not reach the store, hence the single counted call. Ten ids are asked
// for and three come back as available.
TEST_F(StoreTest, set_up_answered_registers_the_catalogue_once_and_lists_what_the_store_lacks) {
  Launch();
  controller->Initialize();
  EXPECT_EQ(store->initializeCalls, 1);
  EXPECT_EQ(store->setUpIds.size(), 10u);
  EXPECT_EQ(store->setUpIds.front(), "gems_coins_1");
  EXPECT_TRUE(controller->StoreAvailable());
  EXPECT_TRUE(Logged("[IAP] Avaiable products"));
  EXPECT_TRUE(Logged("[IAP] id: gems_coins_1 title: Title of gems_coins_1 cost: $0.99"));
  EXPECT_TRUE(Logged("[IAP] Unvaiable products"));
  EXPECT_TRUE(Logged("[IAP] id: gems_coins_2"));
  EXPECT_TRUE(Logged("[IAP] Init complete"));
  EXPECT_EQ(model->AvailableStoreProducts().size(), 3u);
  // The catalogue's own id is "gold_1", the store's is "gems_gold_1". Finding $1.99 here proves
  // that the store's answer was joined to the right configured product.
  EXPECT_EQ(model->GetConfiguredProduct("gold_1")->StoreProduct->priceText, "$1.99");
}

// Covers the answers that do not come at once: one that is late, one that fails and one that never
// arrives.
TEST_F(StoreTest, a_late_failed_or_missing_set_up_keeps_the_store_unavailable_until_it_answers) {
  // Launch polls three times, short of the delay of 5, so the store is still unavailable. The four
  // frames below bring the total to seven.
  store->SetInitDelay(5);
  Launch();
  EXPECT_FALSE(controller->StoreAvailable());
  StepFrames(4);
  EXPECT_TRUE(controller->StoreAvailable());

  for (auto answer : {sdk::ScriptedStore::InitAnswer::Fail, sdk::ScriptedStore::InitAnswer::Never}) {
    auto other = std::make_shared<sdk::ScriptedStore>();
    other->SetInitAnswer(answer, sdk::InitializationFailureReason::PurchasingUnavailable);
    StoreIAPController failing(std::make_shared<StoreIAPModel>(), other);
    failing.Initialize();
    // Five polls leave room for a failure to arrive and for a retry to show itself in
    // `initializeCalls`.
    for (int i = 0; i < 5; ++i) other->Poll();
    EXPECT_FALSE(failing.StoreAvailable());
    EXPECT_EQ(other->initializeCalls, 1);  // never retried
  }
  EXPECT_TRUE(Logged("[IAP] Initialize not finished error: PurchasingUnavailable"));
}

// Follows a plain package to its end: coins, popup, confirmation to the store and revenue. The
// transaction id must also be remembered as granted, since that record is what stops a second
// grant when the store reports the purchase again.
TEST_F(StoreTest, a_coin_package_is_granted_then_consumed_with_its_revenue_and_the_flow_cleared) {
  Launch();
  std::int32_t coins = player->Coins().Amount();
  std::string cacheBefore = Stored(PendingPurchaseCache::StoreName);
  ASSERT_TRUE(Done(Buy("gems_coins_1")));
  EXPECT_EQ(player->Coins().Amount(), coins + 1000);
  EXPECT_EQ(popups->shown, 1);
  // A coin package makes no pending entry, so the saved cache text has to be the same as before
  // the purchase.
  EXPECT_EQ(Stored(PendingPurchaseCache::StoreName), cacheBefore);
  EXPECT_EQ(store->confirmed, std::vector<std::string>{"scripted-1"});
  EXPECT_TRUE(store->pending().empty());
  EXPECT_TRUE(controller->grantedTransactions()->Contains("scripted-1"));
  ASSERT_EQ(revenue->purchases.size(), 1u);
  // The price started as a float: 0.99f widened to double is about 0.99000001, not 0.99. Narrowing
  // it back before the comparison avoids a false mismatch.
  EXPECT_FLOAT_EQ(static_cast<float>(revenue->purchases[0].first), 0.99f);
  EXPECT_EQ(revenue->purchases[0].second, "USD");
  EXPECT_TRUE(telemetry->Has("payment flow cleared"));
  EXPECT_FALSE(controller->IsStorePurchasing());
  EXPECT_TRUE(Logged("[IAP] Processing Transaction: scripted-1"));
}

// An offer's rewards must survive until the store answers, so it gets a saved entry under its
// store id. Starting the same offer again replaces that entry, because two would stand for one
// product.
TEST_F(StoreTest, an_offer_is_kept_pending_until_consumed_and_a_second_start_replaces_its_entry) {
  Launch();
  // Two unanswered outcomes keep both purchases below open. The third purchase finds the queue
  // empty and goes through.
  store->QueueOutcome({sdk::ScriptedStore::Outcome::Kind::Never});
  store->QueueOutcome({sdk::ScriptedStore::Outcome::Kind::Never});
  controller->PurchasePurchaseableProduct(sellers->offer);
  controller->PurchasePurchaseableProduct(sellers->offer);
  EXPECT_TRUE(controller->IsStorePurchasing());
  ASSERT_EQ(controller->pendingPurchaseCache()->_data.size(), 1u);
  EXPECT_EQ(controller->pendingPurchaseCache()->Get("offer_1")->PackageNumber(), 7);
  EXPECT_TRUE(Logged("[PENDING PURCHASE] added: offer_1"));
  // Looks into the saved text, as an entry held in memory alone would be lost with the process.
  EXPECT_NE(Stored(PendingPurchaseCache::StoreName).find("_packageNumber"), std::string::npos);

  std::int32_t gold = player->Gold().Amount();
  auto offer = factory.Get<PerformIapPurchaseAsyncCommand>()->ExecuteAsync(sellers->offer);
  ASSERT_TRUE(Done(offer));
  EXPECT_EQ(player->Gold().Amount(), gold + 20);
  EXPECT_EQ(sellers->confirmed, 1);
  EXPECT_FALSE(controller->pendingPurchaseCache()->Get("offer_1"));
  EXPECT_TRUE(Logged("[PENDING PURCHASE] removed: offer_1"));
}

// Runs two failures: a cancelled coin package, which has no pending entry to remove, and a
// declined offer, which has one. Neither may change the balance or report revenue.
TEST_F(StoreTest, a_failed_purchase_removes_its_pending_entry_and_shows_the_failure) {
  Launch();
  store->QueueOutcome({sdk::ScriptedStore::Outcome::Kind::Fail, sdk::PurchaseFailureReason::UserCancelled});
  std::int32_t coins = player->Coins().Amount();
  ASSERT_TRUE(Done(Buy("gems_coins_1")));
  EXPECT_EQ(player->Coins().Amount(), coins);
  EXPECT_TRUE(telemetry->Has("payment cancelled"));
  EXPECT_TRUE(Logged("[IAP] purchase failed gems_coins_1"));
  EXPECT_FALSE(Logged("[PENDING PURCHASE] removed"));  // a coin package had no entry

  store->QueueOutcome({sdk::ScriptedStore::Outcome::Kind::Fail, sdk::PurchaseFailureReason::PaymentDeclined});
  ASSERT_TRUE(Done(factory.Get<PerformIapPurchaseAsyncCommand>()->ExecuteAsync(sellers->offer)));
  EXPECT_FALSE(controller->pendingPurchaseCache()->Get("offer_1"));
  EXPECT_TRUE(Logged("[PENDING PURCHASE] removed: offer_1"));
  EXPECT_FALSE(controller->IsStorePurchasing());
  EXPECT_TRUE(revenue->purchases.empty());
}

// Three leftovers need three treatments: "left-1" is granted from the catalogue, "left-2" from its
// saved entry, and "left-3" is only consumed because its grant is already on record.
TEST_F(StoreTest, purchases_left_from_an_earlier_run_are_granted_once_then_consumed) {
  // Paid in an earlier run, killed before the grant: gold, and an offer with its entry.
  store->LeaveFromEarlierRun("gems_gold_1", "left-1");
  store->LeaveFromEarlierRun("offer_1", "left-2");
  PendingPurchaseCache cache;
  // Written by hand as the earlier run would have left it, with the offer's package number and
  // rewards, and saved before Launch so that the new controller can load it.
  cache._data["offer_1"] = PendingPurchase(7, Offer().GetRewards());
  cache.Save(PendingPurchaseCache::StoreName, nullptr);
  // Granted and saved before a kill, not yet consumed.
  store->LeaveFromEarlierRun("gems_coins_1", "left-3");
  GrantedStoreTransactions granted;
  // Saved without adding coins here, since the balance read below stands for one that already
  // includes them.
  granted.AddAndSave("left-3");

  std::int32_t gold = player->Gold().Amount(), coins = player->Coins().Amount();
  Launch();
  StepFrames(3);
  // 20 from the gold package and 20 from the offer. Coins stay put, although "left-3" is confirmed
  // along with the others.
  EXPECT_EQ(player->Gold().Amount(), gold + 20 + 20);
  EXPECT_EQ(player->Coins().Amount(), coins);
  EXPECT_TRUE(store->pending().empty());
  EXPECT_EQ(store->confirmed, (std::vector<std::string>{"left-1", "left-2", "left-3"}));
  EXPECT_FALSE(controller->pendingPurchaseCache()->Get("offer_1"));

  // Reported once more (a store that lost the confirmation): nothing more is granted.
  controller->ProcessPurchase({sdk::StoreProduct{"gems_gold_1", true, {}}, "left-1"});
  EXPECT_EQ(player->Gold().Amount(), gold + 40);
}

// Text that can't be parsed must not stop the start, nor be overwritten: it moves unchanged to a
// separate key and the controller goes on with an empty cache.
TEST_F(StoreTest, an_unreadable_pending_purchase_cache_is_kept_aside_and_a_fresh_one_used) {
  engine::PlayerPrefs::Instance().SetString(StoredModels::Key(PendingPurchaseCache::StoreName), "{not json");
  Launch();
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString(StoredModels::UnreadableKey(PendingPurchaseCache::StoreName), ""),
            "{not json");
  EXPECT_TRUE(controller->pendingPurchaseCache()->_data.empty());
}

// Pays for gold on the desktop store and is killed (-9) before anything is granted.
struct PayThenDie : sdk::IStoreListener {
  // The exit codes tell the parent what went wrong: 2 for a failed set-up, 3 for a failed
  // purchase, 4 further down when no purchase arrived at all. The wanted ending is a death by
  // signal.
  void OnInitializeFailed(sdk::InitializationFailureReason) override { _exit(2); }
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEvent&) override {
    // SIGKILL can't be caught, so no destructor or buffer flush runs. What the next run finds is
    // what the store had written before it called the listener.
    kill(getpid(), SIGKILL);
    return sdk::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const sdk::StoreProduct&, sdk::PurchaseFailureReason) override { _exit(3); }
  void OnInitialized(const std::vector<sdk::StoreProduct>&) override {}
};

// The child pays and dies before granting. The parent then opens the same ledger twice: the first
// start must grant the 20 gold, the second must find nothing left.
TEST(DesktopStoreKillTest, a_purchase_paid_before_a_kill_is_granted_once_at_the_next_start_never_twice) {
  // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
  char folder[] = "/tmp/desktop_store_kill_XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string ledger = std::string(folder) + "/store/desktop_store_ledger.txt";
  // Forked before any thread of the test starts.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child leaves through the kill or through _exit, so it never returns into the test runner
    // and reports no results of its own.
    sdk::DesktopStore store(ledger, sdk::ShippedDesktopCatalogue(), "USD", sdk::DesktopStore::Answer::Approve);
    PayThenDie listener;
    store.Initialize(&listener, {"gems_gold_1"});
    store.Poll();
    store.InitiatePurchase("gems_gold_1");
    for (int i = 0; i < 5; ++i) store.Poll();
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  // Built by hand, so gtest calls neither SetUp nor TearDown on it; the constructor and Launch do
  // the work. The empty TestBody makes the type concrete, and the using-declaration opens `player`
  // to this test.
  struct Run : StoreTest {
    using EconomyTest::player;
    void TestBody() override {}
  } run;
  // A new store object over the same ledger file stands for a new start of the program; the file
  // is all that the starts have in common.
  auto desktop = [&] {
    return std::make_shared<sdk::DesktopStore>(ledger, sdk::ShippedDesktopCatalogue(), "USD",
                                               sdk::DesktopStore::Answer::Approve);
  };
  auto next = desktop();
  // The payment is already in the ledger before a controller exists, so the gold below can come
  // from nowhere but this leftover purchase.
  ASSERT_EQ(next->Unconfirmed().size(), 1u);
  std::int32_t gold = run.player->Gold().Amount();
  run.Launch(next);
  run.StepFrames(4);
  EXPECT_EQ(run.player->Gold().Amount(), gold + 20);
  EXPECT_TRUE(next->Unconfirmed().empty());
  EXPECT_EQ(run.revenue->purchases.size(), 1u);

  // And the start after that reports nothing more.
  auto third = desktop();
  EXPECT_TRUE(third->Unconfirmed().empty());
  run.Launch(third);
  run.StepFrames(4);
  // Still 20 above the start; a second grant would make it 40.
  EXPECT_EQ(run.player->Gold().Amount(), gold + 20);
  std::filesystem::remove_all(folder);
}

}  // namespace
