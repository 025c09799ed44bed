// The coin and gold shops and the lives screen over the modal stack, with a store model
// and controller the tests set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/network_reachability.h"
#include "engine/render/renderer.h"
#include "meta/lives_and_ads/ad_offer_root.h"
#include "meta/lives_and_ads/get_lives_root.h"
#include "meta/lives_and_ads/meta_store_screens.h"
#include "meta/shops/shop_roots.h"
#include "meta/shops/shop_screens.h"
#include "meta/store/store_iap_model.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/multi_friend_selector_command.h"
#include "shell/popups/popup_root.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace {

using menu_testing::MenuFixture;

// A store that keeps every purchase waiting until the test answers it.
struct Store : IAPController {
  // Read again at each StoreAvailable call, so a test can close the store just before it runs a
  // command.
  bool available = true;
  // Product ids in the order they were requested. PurchaseProduct only records and sends no
  // result, so a purchase stays pending until the test dispatches one of the controller's signals.
  std::vector<std::string> purchases;
  bool StoreAvailable() const override { return available; }
  void PurchaseProduct(const std::string& storeProductId) override { purchases.push_back(storeProductId); }
};

// Records the tracking calls as words in one list, so a test can check their order and number
// together: opening the gold shop adds "open Gold", a counted press adds "buy".
struct Payments : PaymentTrackingCalls {
  std::vector<std::string> steps;
  void TrackOpen(PaymentFlow flow) override { steps.push_back("open " + std::string(engine::EnumName(flow))); }
  void TrackBuyPressed() override { steps.emplace_back("buy"); }
};

// Stands in for the friend selector and counts only the Ask requests; a request of another type
// leaves the counter alone.
struct Selector : MultiFriendSelectorScreen {
  int asked = 0;
  engine::RoutinePtr Show(MultiFriendSelectorType type, std::vector<std::string>) override {
    if (type == MultiFriendSelectorType::Ask) ++asked;
    // No routine is handed back, so asking friends opens no further screen in these tests.
    return nullptr;
  }
};

ConfiguredProduct Package(const std::string& id, ConfiguredProduct::ProductType type, std::int64_t quantity,
                          std::int32_t discount, bool bestBuy) {
  ConfiguredProduct p;
  p.Id = id;
  p.StoreProductId = "store_" + id;
  p.Type = type;
  p.Quantity = quantity;
  p.Discount = discount;
  p.BestBuy = bestBuy;
  p.StoreProduct = Product{p.StoreProductId, id, "", 1.99f, "USD", "$1.99"};
  return p;
}

struct ShopsTest : ::testing::Test, MenuFixture {
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  std::shared_ptr<Store> store = std::make_shared<Store>();
  std::shared_ptr<StoreIAPModel> model = std::make_shared<StoreIAPModel>();
  std::shared_ptr<Payments> payments = std::make_shared<Payments>();
  std::shared_ptr<Selector> selector = std::make_shared<Selector>();
  std::shared_ptr<NetworkStateChangeManager> network = std::make_shared<NetworkStateChangeManager>();
  engine::Ref<EffectManager> effects;

  // Products and services are in place before PostBindings, and the screens are registered after
  // it. The background is loaded last with a fatal assertion: if that fails in SetUp, GoogleTest
  // does not run the test body.
  void SetUp() override {
    using T = ConfiguredProduct::ProductType;
    // "gold_4" is not configured: its lane is hidden.
    model->SetProducts({Package("gold_1", T::Gold, 20, 0, false), Package("gold_2", T::Gold, 55, 20, false),
                        Package("gold_3", T::Gold, 120, 0, true), Package("coins_1", T::Coins, 1000, 0, false)});
    effects = engine::Ref<EffectManager>(engine::GameObject::Create("Effects")->AddComponent<EffectManager>());
    auto& injector = context.Injector;
    injector.Bind<IAPController>(store);
    injector.Bind<IAPModel>(model);
    injector.Bind<PaymentTrackingCalls>(payments);
    injector.Bind<StoreScreens>(std::make_shared<MetaStoreScreens>());
    injector.Bind<MultiFriendSelectorScreen>(selector);
    injector.Bind<NetworkStateChangeManager>(network);
    injector.BindReference<EffectManager>(*effects);
    injector.PostBindings();
    RegisterShopScreens();
    RegisterGetLivesScreen();
    ASSERT_TRUE(LoadBackground());
  }
};

TEST_F(ShopsTest, the_gold_shop_fills_its_lanes_from_the_catalogue_and_tracks_its_opening) {
  // The returned routine is dropped here; the test follows the command through the screens that
  // appear while WaitFor steps the world.
  factory.Get<ShowShopGoldAsyncCommand>()->ExecuteAsync();
  ASSERT_TRUE(WaitFor<ShopGoldRoot>(true));
  world.StepFrames(5);
  auto root = SceneRoot::GetInstance<ShopGoldRoot>();
  // Fatal, because the checks below index up to lanes[3] and would read past the end of a shorter
  // list.
  ASSERT_EQ(root->goldLaneControllers.size(), 4u);
  auto& lanes = root->goldLaneControllers;
  EXPECT_EQ(lanes[0]->_amountText->text, "20");
  EXPECT_EQ(lanes[0]->_priceText->text, "$1.99");
  EXPECT_EQ(lanes[0]->_highlightText->text, "");
  // "gold_2" carries a discount of 20, which gives the second line "20%". The discount of 0 on
  // "gold_1" leaves the highlight text empty.
  EXPECT_EQ(lanes[1]->_highlightText->text, L::Format("textInAppPurchaseFreeGold") + "\n20%");
  EXPECT_FALSE(lanes[0]->_extraHighlightSceneNode->activeSelf());
  // Of the three gold packages only "gold_3" is built with the best-buy flag, so its lane alone
  // carries the extra highlight.
  EXPECT_TRUE(lanes[2]->_extraHighlightSceneNode->activeSelf());
  EXPECT_FALSE(lanes[3]->gameObject().activeSelf());  // no such product
  // Compares the whole list, so a second opening event or a stray "buy" would fail as well.
  EXPECT_EQ(payments->steps, std::vector<std::string>{"open Gold"});

  // The coin shop takes its place; a surplus lane is switched off.
  factory.Get<ShowShopCoinsAsyncCommand>()->ExecuteAsync();
  ASSERT_TRUE(WaitFor<ShopGoldRoot>(false));
  ASSERT_TRUE(WaitFor<ShopCoinsRoot>(true));
  world.StepFrames(5);
  auto coins = SceneRoot::GetInstance<ShopCoinsRoot>();
  EXPECT_TRUE(coins->goldLaneControllers[0]->gameObject().activeSelf());
  // Only "coins_1" is configured for coins, so the second lane already has nothing to sell.
  EXPECT_FALSE(coins->goldLaneControllers[1]->gameObject().activeSelf());
  // Only the last step is compared, since "open Gold" from the first shop is still in the list.
  EXPECT_EQ(payments->steps.back(), "open Coins");
}

TEST_F(ShopsTest, a_lane_stays_off_until_its_purchase_command_has_ended) {
  factory.Get<ShowShopGoldAsyncCommand>()->ExecuteAsync();
  ASSERT_TRUE(WaitFor<ShopGoldRoot>(true));
  world.StepFrames(5);
  auto root = SceneRoot::GetInstance<ShopGoldRoot>();
  // Lane 1 holds "gold_2", hence the expected store id "store_gold_2" below.
  auto lane = root->goldLaneControllers[1];
  lane->OnBuyPackageButtonClicked();
  world.StepFrames(30);
  ASSERT_EQ(store->purchases, std::vector<std::string>{"store_gold_2"});
  // While the store has not answered: the lane is off and a second press buys nothing.
  EXPECT_FALSE(lane->_buyPackageButton->interactable);
  // The handler is called directly, not through the button, so a disabled button alone would not
  // stop it. The count staying at 1 shows that the press itself is refused.
  lane->OnBuyPackageButtonClicked();
  world.StepFrames(30);
  EXPECT_EQ(store->purchases.size(), 1u);
  EXPECT_FALSE(lane->_buyPackageButton->interactable);
  EXPECT_TRUE(root->goldLaneControllers[0]->_buyPackageButton->interactable) << "only the buying lane waits";

  // The store fails the purchase: the command ends with its error popup, the lane is back.
  store->ProductStorePurchaseFailed.Dispatch();
  ASSERT_TRUE(WaitFor<PopupRoot>(true));
  // The lane may come back some frames after the popup appears, so the test steps up to 120 frames
  // for it instead of checking at once.
  ASSERT_TRUE(world.StepUntil([&] { return lane->_buyPackageButton->interactable; }, 120));
  // Two presses so far but one "buy": the refused press is not tracked either.
  EXPECT_EQ(std::count(payments->steps.begin(), payments->steps.end(), "buy"), 1);
  lane->OnBuyPackageButtonClicked();
  world.StepFrames(5);
  // The third press is the second real purchase, which shows that the failure released the lane
  // for another try.
  EXPECT_EQ(store->purchases.size(), 2u);
}

TEST_F(ShopsTest, with_the_store_unavailable_only_the_error_popup_shows) {
  store->available = false;
  // The routine is kept so the end of the test can check that the command has finished and is not
  // still waiting for a shop that never opens.
  auto shown = factory.Get<ShowShopGoldAsyncCommand>()->ExecuteAsync();
  ASSERT_TRUE(WaitFor<PopupRoot>(true));
  EXPECT_FALSE(SceneRoot::HasInstance<ShopGoldRoot>());
  // A shop that did not open must not be counted as opened.
  EXPECT_TRUE(payments->steps.empty());
  EXPECT_TRUE(shown->IsDone());
}

TEST_F(ShopsTest, the_lives_screen_counts_down_below_five_and_sends_a_short_player_to_the_gold_shop) {
  // One life short of the full five, with the next one due in seven minutes, is the state in which
  // the countdown shows.
  player->menuLives.amount = 4;
  player->nextLife = engine::Clock::UtcNow() + std::chrono::minutes(7);
  // One less than the cost of 3 checked below, so the buy press has to lead to the gold shop.
  player->resources[ResourceType::Gold].amount = 2;
  social->loggedIn = true;
  factory.Get<ShowGetLivesAsyncCommand>()->ExecuteAsync();
  ASSERT_TRUE(WaitFor<GetLivesRoot>(true));
  auto root = SceneRoot::GetInstance<GetLivesRoot>();
  world.StepFrames(5);
  EXPECT_TRUE(root->_waitTimerContainer->activeSelf());
  // Some time passes between setting seven minutes and reading the text, so an exact match would
  // be fragile. Matching "06:5" accepts 06:59 down to 06:50.
  EXPECT_NE(root->_countdownTimer->_hoursMinutesSecondsText->text.find("06:5"), std::string::npos)
      << root->_countdownTimer->_hoursMinutesSecondsText->text;
  EXPECT_EQ(root->_livePurchaseGoldCostText->text, "3");
  EXPECT_EQ(root->_livePurchaseGoldAmountText->text, "x5");
  EXPECT_TRUE(root->_askFriendsContainer->activeSelf());

  // A full set of lives hides the timer at the next second.
  player->menuLives.amount = 5;
  world.StepFrames(70);
  EXPECT_FALSE(root->_waitTimerContainer->activeSelf());

  root->OnBuyButtonPressed();
  ASSERT_TRUE(WaitFor<ShopGoldRoot>(true));
  // Being sent to the shop costs nothing: the 2 gold are still there, and the lives stay at the 5
  // set above.
  EXPECT_EQ(player->resources[ResourceType::Gold].amount, 2);
  EXPECT_EQ(player->menuLives.amount, 5);

  // Offline the friends cannot be asked; online again they can.
  root->OnNetworkStateChanged(NetworkStateChangeManager::OnlineState::Offline);
  // The handler is called directly, with the gold shop already open, so the lives screen must
  // still react while another screen has been opened from it.
  EXPECT_FALSE(root->_askFriendsButton->interactable);
  root->OnNetworkStateChanged(NetworkStateChangeManager::OnlineState::Online);
  EXPECT_TRUE(root->_askFriendsButton->interactable);
  root->OnAskFriendsButtonPressed();
  EXPECT_EQ(selector->asked, 1);
}

}  // namespace

namespace {

// Ready from construction, so the offer can be made without a further step in the test.
struct Videos : StubVideoAdsService {
  Videos() { ready = true; }
};

// Keeps the seen flag in memory only. Each run of the test has its own instance, so the offer
// starts unseen in both formats.
struct SeenFlag : IVideoAdsManager {
  bool seen = false;
  void Initialize() override {}
  bool XpBoostPopupSeen() const override { return seen; }
  void SetXpBoostPopupSeen(bool value) override { seen = value; }
  bool IsRewardButtonAvailable(RewardType) const override { return true; }
};

// The ad offer in both formats; with GAME_META_SHOTS naming a folder it is written there.
struct AdOfferShotTest : ::testing::TestWithParam<bool>, MenuFixture {
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};
  engine::Renderer renderer{1};
  std::shared_ptr<SeenFlag> seen = std::make_shared<SeenFlag>();
  void SetUp() override {
    // The parameter picks the format: true gives 1280 by 720, false gives 720 by 1280. It is set
    // before the background loads, so the layout starts from the right size.
    input.SetScreenSize(GetParam() ? 1280 : 720, GetParam() ? 720 : 1280);
    features->InitializeFromText(R"({"4": ["DoubleXpVideoAd"]})");
    auto& injector = context.Injector;
    injector.Bind<IVideoAdsManager>(seen);
    injector.Bind<IVideoAdsService>(std::make_shared<Videos>());
    injector.Bind<UserSettings>(nullptr);
    injector.Bind<TailoredAdsPopups>(std::make_shared<TailoredAdsPopups>());
    injector.PostBindings();
    RegisterAdOfferScreen();
    ASSERT_TRUE(LoadBackground());
  }
};

TEST_P(AdOfferShotTest, the_offer_shows_its_texts_once_a_session) {
  // Run hands back a routine only when there is an offer to make. The assertion stops the test
  // before Start would be given an empty one.
  auto offer = factory.Get<TryShowAdOfferAsyncCommand>()->Run();
  ASSERT_TRUE(offer);
  Start(offer);
  ASSERT_TRUE(WaitFor<AdOfferRoot>(true));
  world.StepFrames(60);
  auto root = SceneRoot::GetInstance<AdOfferRoot>();
  EXPECT_EQ(root->_subHeaderTxt->text, L::Format("video_ads_xp_boost_watch_and_get_x_hours", {2.0f}));
  // Showing the offer has set the flag, and that is why the second Run at the end yields nothing.
  EXPECT_TRUE(seen->seen);
  // An unset or empty variable skips the picture, so an ordinary run writes no file. With a folder
  // given, the parameter true ends up as "ad-offer-landscape.png" in it.
  if (const char* folder = std::getenv("GAME_META_SHOTS"); folder && *folder) {
    renderer.Render();
    renderer.WritePng(std::filesystem::path(folder) / (std::string("ad-offer") + (GetParam() ? "-landscape.png" : "-portrait.png")));
  }
  root->OnCloseButtonPressed();
  ASSERT_TRUE(WaitFor<AdOfferRoot>(false));
  EXPECT_FALSE(factory.Get<TryShowAdOfferAsyncCommand>()->Run());  // not again this session
}

// Index 0 in the test names is portrait, index 1 landscape.
INSTANTIATE_TEST_SUITE_P(Formats, AdOfferShotTest, ::testing::Values(false, true));

}  // namespace
