#include "economy/commands/iap_commands.h"

#include "economy/commands/tests/economy_fixture.h"
#include "shell/localization/tests/english_texts.h"
#include "shell/input_block/i_block_input_engine.h"
#include "shell/loading/loading_root.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"

using namespace economy_testing;
using localization_testing::EnglishTexts;

namespace {
// The store stand-in: answers every purchase at once, as the test says.
struct Store : IAPController {
  bool succeed = true;
  std::vector<std::string> purchases;
  void PurchaseProduct(const std::string& id) override {
    purchases.push_back(id);
    // The signal fires inside this call, so the purchasing command has to be listening before it
    // calls PurchaseProduct or it misses the answer.
    if (succeed) ProductStorePurchaseSuccess.Dispatch(id);
    else ProductStorePurchaseFailed.Dispatch();
  }
};

struct Products : IAPModel {
  // The ids must match those the tests and the offer use: "offer_pack" leads to the offer, while
  // an id not listed here yields no product.
  std::optional<ConfiguredProduct> GetConfiguredProductFromStoreProductId(const std::string& id) const override {
    if (id == "coins_1000") return ConfiguredProduct{ConfiguredProduct::ProductType::Coins, 1000};
    if (id == "offer_pack") return ConfiguredProduct{ConfiguredProduct::ProductType::Offer, 1};
    return std::nullopt;
  }
};

struct Offer : PurchasableModel {
  PurchaseType Type() const override { return PurchaseType::LevelUpOffer; }
  std::string GetFullStorePackageIdentifier() const override { return "offer_pack"; }
  // Two different kinds of goods, so the popup has to show two rows and their order can be
  // checked.
  RewardsDelta GetRewards() const override {
    RewardsDelta d;
    d.GoldDelta = 20;
    d.ColorBoostsDelta = 2;
    return d;
  }
};

// One object plays both sellers and is bound under both interfaces; the separate counters tell
// which of them was asked to confirm.
struct Sellers : IOfferManager, IPromotionManager {
  std::shared_ptr<PurchasableModel> offer = std::make_shared<Offer>();
  int offersConfirmed = 0, promotionsConfirmed = 0;
  std::shared_ptr<PurchasableModel> CurrentOffer() const override { return offer; }
  void ConfirmOffer(const std::shared_ptr<PurchasableModel>& o) override {
    // Compares pointers: the confirmation has to hand back the very offer that was bought, not an
    // equal one.
    EXPECT_EQ(o, offer);
    ++offersConfirmed;
  }
  void ConfirmPromotionPurchase(const std::shared_ptr<PurchasableModel>&) override { ++promotionsConfirmed; }
};

struct Popups : RewardPopups {
  std::vector<std::tuple<std::string, std::string, RewardList>> sales;
  engine::RoutinePtr Show(RewardPopups::Kind kind, const std::string& header, const std::string& subheader,
                          const RewardList& rewards, bool, bool) override {
    EXPECT_EQ(kind, RewardPopups::Kind::Sales);
    sales.emplace_back(header, subheader, rewards);
    // There is no popup animation to wait for, so the caller gets a null routine and has to carry
    // on without it.
    return nullptr;
  }
};

// Hands out a token but blocks nothing, which lets the purchase take its input lock without a real
// blocker in the scene.
struct NoInputLock : IBlockInputEngine {
  std::shared_ptr<BlockInputToken> LockInput(const std::string&) override { return std::make_shared<BlockInputToken>(); }
  void UnlockInput(const std::shared_ptr<BlockInputToken>&) override {}
  void LockInputOneFrame() override {}
  bool IsBlocked() const override { return false; }
};

struct IapTest : EconomyTest {
  EnglishTexts texts;
  std::shared_ptr<Store> store = std::make_shared<Store>();
  std::shared_ptr<Sellers> sellers = std::make_shared<Sellers>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  IapTest() {
    RegisterLoadingScreen();
    injector.Bind<IAPController>(store);
    injector.Bind<IAPModel>(std::make_shared<Products>());
    injector.Bind<IOfferManager>(sellers);
    injector.Bind<IPromotionManager>(sellers);
    injector.Bind<RewardPopups>(popups);
    injector.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    injector.Bind<ModalSceneManager>(std::make_shared<ModalSceneManager>());
    injector.Bind<IBlockInputEngine>(std::make_shared<NoInputLock>());
    Start();
  }
};
}  // namespace

TEST_F(IapTest, coins_bought_in_the_store_are_granted_and_shown) {
  // The balance is read first, so the check holds whatever amount a new player starts with.
  std::int32_t coins = player->Coins().Amount();
  auto purchase = factory.Get<PerformIapPurchaseAsyncCommand>();
  ASSERT_TRUE(StepUntilDone(purchase->ExecuteAsync("coins_1000")));
  EXPECT_EQ(store->purchases, std::vector<std::string>{"coins_1000"});
  EXPECT_EQ(player->Coins().Amount(), coins + 1000);
  ASSERT_EQ(popups->sales.size(), 1u);
  EXPECT_EQ(std::get<0>(popups->sales[0]), L::Format("income_got"));
  EXPECT_EQ(std::get<1>(popups->sales[0]), "You got 1000 coins");
  // The extra parentheses keep the commas in the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(std::get<2>(popups->sales[0]), (RewardList{{RewardType::Coins, 1000}}));
}

TEST_F(IapTest, offer_rows_follow_the_empowered_events_and_the_offer_is_confirmed) {
  // The running event changes the label, not the goods: the popup row and the log say
  // EnhancedColor, while the 2 units land in the ordinary ColorSplash stock.
  events->active = {RegularEventType::EmpoweredColor};
  std::int32_t gold = player->Gold().Amount();
  auto purchase = factory.Get<PerformIapPurchaseAsyncCommand>();
  ASSERT_TRUE(StepUntilDone(purchase->ExecuteAsync(sellers->offer)));
  EXPECT_EQ(player->Gold().Amount(), gold + 20);
  EXPECT_EQ(player->GetBoost(BoostBaseType::ColorSplash).Amount(), 2);
  ASSERT_EQ(popups->sales.size(), 1u);
  EXPECT_EQ(std::get<2>(popups->sales[0]),
            (RewardList{{RewardType::Gold, 20}, {RewardType::EnhancedColor, 2}}));
  EXPECT_EQ(sellers->offersConfirmed, 1);
  EXPECT_TRUE(Logged("[IAP] Offer - Apply resource: EnhancedColor -> #2"));
}

TEST_F(IapTest, failed_store_purchase_grants_nothing_and_tracks_the_cancel) {
  store->succeed = false;
  std::int32_t coins = player->Coins().Amount();
  auto purchase = factory.Get<PerformIapPurchaseAsyncCommand>();
  ASSERT_TRUE(StepUntilDone(purchase->ExecuteAsync("coins_1000")));
  EXPECT_EQ(player->Coins().Amount(), coins);
  EXPECT_TRUE(popups->sales.empty());
  EXPECT_TRUE(telemetry->Has("payment cancelled"));
  // The command must detach from the store after a failure too, or a later success would still
  // reach this finished purchase.
  EXPECT_FALSE(store->ProductStorePurchaseSuccess.HasListener());
}
