// The sales screen for a promotion and for the level-up offer, the sales intro, and the
// sale cell on the weekly page, in both formats. With GAME_SHOTS_DIR set, each is written
// there as a screenshot.
#include <gtest/gtest.h>

#include "economy/commands/synchronize_commands.h"
#include "economy/commands/tests/setup_answers.h"
#include "economy/resources/utc_clock.h"
#include "engine/platform/player_prefs.h"
#include "meta/store/store_iap_controller.h"
#include "sdk/store/scripted_store.h"
#include "shell/loading/loading_root.h"
#include "shell/neighbours/tracking.h"
#include "shell/neighbours/view_model_controller.h"
#include "engine/render/texture_generators.h"
#include "meta/offers/offer_manager.h"
#include "meta/promotions/promotion_manager.h"
#include "meta/sales/sales_cell_controller.h"
#include "meta/sales/sales_commands.h"
#include "meta/sales/sales_screens.h"
#include "shell/environment/vyx_environment.h"
#include "shell/localization/tests/english_texts.h"
#include "tournaments/overview/tests/screens_fixture.h"

namespace {

using tournament_screens_testing::TournamentScreensTest;

// Every picture a promotion names is cached (a drawn gem).
struct Pictures : IImageCacheService {
  bool HasSprite(const std::string&) const override { return true; }
  // Ids that start with "promozeved" give a purple gem and others a pink one, so the intro's
  // picture can be told from the sale's in the screenshots. The rfind with position 0 tests the
  // prefix only.
  std::shared_ptr<const engine::Sprite> GetSprite(const std::string& id) override {
    const auto color = id.rfind("promozeved", 0) == 0 ? engine::Color::FromRgb(0x8E24AA) : engine::Color::FromRgb(0xE91E63);
    return engine::Sprite::Create(engine::TextureGenerators::Gem(160, engine::GemShape::Triangle, color));
  }
};

// Stands in for the offer manager and counts rejections. The offer stays available until a test
// clears it, even after a purchase, so a missing rejection can only come from the screen's
// accepted flag. The null handle is harmless because SalesRoot does not wait for it.
struct Offers : IOfferManager {
  std::shared_ptr<PurchasableModel> offer;
  int rejected = 0;
  std::shared_ptr<PurchasableModel> CurrentOffer() const override { return offer; }
  bool IsOfferAvailable() const override { return offer != nullptr; }
  std::shared_ptr<engine::RoutineHandle> RejectLevelUpOffer() override {
    ++rejected;
    return nullptr;
  }
};

// Swallows revenue tracking, so the purchase tests need no tracking service.
struct NoRevenue : IAdjustService {
  void Initialize() override {}
  void Track(const std::string&) override {}
  void TrackPurchase(double, const std::string&) override {}
};

// Writes the server's answer for one promotion. The rewards are inserted as raw JSON, so the
// caller must pass a complete object.
std::string PromotionAnswer(std::int64_t secondsLeft, double discount, const std::string& rewards) {
  // The end is relative to the current clock, which keeps the remaining time the same whenever the
  // test runs. The format has whole seconds only, so a fraction is cut off.
  const auto end = UtcClock::Now() + engine::TimeSpan::FromWholeSeconds(secondsLeft);
  return R"({"id":"winter","package_id":"first","starts_at":"2025-01-01T00:00:00Z","ends_at":")" +
         end.ToString("yyyy-MM-dd'T'HH:mm:ss'Z'") + R"(","filter":{"trigger":"after_login"},)" +
         R"("package":{"rewards":)" + rewards + R"(,"price_point":"com.gems.promo_1","price":0.99,"discount":)" +
         std::to_string(discount) + R"(},"images":{"screen":"https://127.0.0.1/s.png","button":"https://127.0.0.1/b.png",)" +
         R"("zeved":"https://127.0.0.1/z.png"},"text_keys":{"title":{"en":"Winter sale"},)" +
         R"("headline":{"en":"Only this week"},"teaser":{"en":"Psst! Something sparkly is on sale."}}})";
}

// The parameter chooses the screen format: false for portrait, true for landscape. Each test
// passes it to SetFormat before the screens start.
struct SalesScreensTest : TournamentScreensTest, ::testing::WithParamInterface<bool> {
  std::shared_ptr<PromotionManager> promotions = std::make_shared<PromotionManager>();
  std::shared_ptr<MetaSalesScreens> sales = std::make_shared<MetaSalesScreens>();
  std::shared_ptr<Offers> offers = std::make_shared<Offers>();

  SalesScreensTest() {
    VyxEnvironment::SetForTests(VyxEnvironment::Type::DEVELOPMENT);
    injector.Bind<IImageCacheService>(std::make_shared<Pictures>());
    injector.Bind<IPromotionManager>(promotions);
    injector.Bind<PromotionScreens>(sales);
    injector.Bind<IOfferManager>(offers);
    injector.Bind<IAPController>(std::make_shared<IAPController>());
    injector.Bind<IAPModel>(std::make_shared<IAPModel>());
    RegisterSalesScreens();
  }
  // The environment is set through a static call and would otherwise leak into later tests.
  ~SalesScreensTest() override { VyxEnvironment::ResetForTests(); }

  // Puts a promotion in place without the server and activates it at once, so the sale can be
  // shown without going through the intro. Calling it again replaces the promotion, which the cell
  // test uses to shorten the time left.
  void Promote(std::int64_t secondsLeft, double discount = 0.337,
               const std::string& rewards = R"({"lives":2,"gold":10,"unlimited_lives":7200})") {
    promotions->ApplyAnswer(PromotionsCall::ParsePromotionResponseFromString(PromotionAnswer(secondsLeft, discount, rewards)));
    ASSERT_TRUE(promotions->Promotion());
    promotions->Promotion()->ActivatePromotion();
    ASSERT_TRUE(promotions->IsPromotionAvailable());
  }
  std::shared_ptr<engine::RoutineHandle> ShowSale() {
    return runner->StartRoutine(factory.Get<ShowSaleAsyncCommand>()->Run(promotions->Promotion()));
  }
  // Waits until the instance is gone, so the next sale shown in the same test is not confused with
  // the one being closed.
  void Close(engine::Ref<SalesRoot> root) {
    root->Dismiss();
    ASSERT_TRUE(WaitGone([] { return !SceneRoot::HasInstance<SalesRoot>(); }));
  }
  // Reads only the slots that are switched on, in display order, so the result proves both the
  // texts and the hiding of unused slots.
  static std::vector<std::string> Items(SalesRoot& root) {
    std::vector<std::string> shown;
    for (auto& item : root._salesItemControllerList)
      if (item->gameObject().activeSelf()) shown.push_back(item->_itemAmountText->text);
    return shown;
  }
};

// Covers both ends of the timed range, UnlimitedLife and UnlimitedSort. DoubleXp with 7200 lies
// outside it and stays a plain count, and zero is still written out.
TEST(SalesItemTexts, counts_and_durations) {
  const std::tuple<RewardType, int, const char*> cases[] = {
      {RewardType::Lives, 2, "x2"},          {RewardType::Coins, 12500, "x12500"},
      {RewardType::UnlimitedLife, 7200, "2h"}, {RewardType::UnlimitedSort, 1800, "30min"},
      {RewardType::DoubleXp, 7200, "x7200"}, {RewardType::Gold, 0, "x0"},
  };
  // Supplies the hour suffix, so it must exist before the first text is made.
  localization_testing::EnglishTexts texts;
  for (const auto& [type, value, expected] : cases)
    EXPECT_EQ(SalesItemController::GetRewardDescriptionText(type, value), expected) << static_cast<int>(type);
}

TEST_P(SalesScreensTest, a_promotion_sale_with_countdown_then_its_intro) {
  SetFormat(GetParam());
  StartScreens();
  promotions->Initialize();
  // Three hours gives the promotion an end time, hence the countdown and the hidden subheader
  // checked below.
  Promote(3 * 3600);
  auto showing = ShowSale();
  auto root = WaitFor<SalesRoot>();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->salesType(), SalesRoot::SalesType::Promotion);
  EXPECT_EQ(root->_headerText->text, "Winter sale");
  EXPECT_TRUE(root->_countdownTimer->gameObject().activeSelf());
  EXPECT_FALSE(root->_subHeaderContainer->activeSelf());
  EXPECT_TRUE(root->_decorationImage->gameObject().activeSelf());
  // The discount of 0.337 is cut to whole percent on this screen.
  EXPECT_EQ(root->_discountBadgeText->text, "-33%");
  EXPECT_EQ(Items(*root), (std::vector<std::string>{"x2", "x10", "2h"}));  // lives, gold, the timed item
  Shot("sale-promotion");
  Close(root);
  // The routine ends only after the screen was closed, so this shows that the command noticed the
  // closing.
  ASSERT_TRUE(StepUntilDone(showing));

  // The promotion is already active, so the intro is started directly instead of through the
  // promotion manager.
  auto intro = runner->StartRoutine(factory.Get<ShowSalesIntroAsyncCommand>()->Run(promotions->Promotion()));
  auto introRoot = WaitFor<SalesIntroRoot>();
  ASSERT_TRUE(introRoot);
  EXPECT_EQ(introRoot->_speechBubbleText->text, "Psst! Something sparkly is on sale.");
  EXPECT_TRUE(introRoot->_decorationImage->gameObject().activeSelf());
  Shot("sale-intro");
  introRoot->Dismiss();
  ASSERT_TRUE(StepUntilDone(intro));
}

// Shows the same offer twice: the first time it is closed untouched, the second time after a tap
// on the buy button. Only the first may count as a rejection.
TEST_P(SalesScreensTest, the_offer_sale_shows_its_subheadline_and_closing_it_unbought_rejects_it) {
  SetFormat(GetParam());
  StartScreens();
  auto offer = std::make_shared<OfferModel>();
  offer->Properties().RewardsDelta.CoinsDelta = 5000;
  offer->Properties().RewardsDelta.BombBoostsDelta = 3;
  // Given in seconds and shown as "1h" in the third slot.
  offer->Properties().RewardsDelta.UnlimitedSecondsTime = 3600;
  offer->Properties().Price = 4.99;
  offer->Properties().RealPrice = 9.98;
  // An offer states its discount in whole percent, while the promotions in these tests use a
  // fraction such as 0.337.
  offer->Properties().Discount = 50;
  offers->offer = offer;
  auto showing = runner->StartRoutine(factory.Get<ShowSaleAsyncCommand>()->Run(offer));
  auto root = WaitFor<SalesRoot>();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->salesType(), SalesRoot::SalesType::Offer);
  // An offer has no end time, so the subheader takes the place of the countdown.
  EXPECT_FALSE(root->_countdownTimer->gameObject().activeSelf());
  EXPECT_TRUE(root->_subHeaderContainer->activeSelf());
  EXPECT_FALSE(root->_decorationImage->gameObject().activeSelf());
  EXPECT_EQ(root->_headerText->text, "Level-up offer");
  EXPECT_EQ(root->_discountBadgeText->text, "-50%");
  EXPECT_EQ(Items(*root), (std::vector<std::string>{"x5000", "x3", "1h"}));
  Shot("sale-offer");
  Close(root);
  ASSERT_TRUE(StepUntilDone(showing));
  EXPECT_EQ(offers->rejected, 1);

  // Closed after a purchase (failed here: the store stand-in refuses): no reject.
  showing = runner->StartRoutine(factory.Get<ShowSaleAsyncCommand>()->Run(offer));
  root = WaitFor<SalesRoot>();
  ASSERT_TRUE(root);
  root->OnBuyButtonClicked();
  ASSERT_TRUE(WaitGone([] { return !SceneRoot::HasInstance<SalesRoot>(); }, 900));
  ASSERT_TRUE(StepUntilDone(showing));
  // The count stays at one although the offer is still available and the purchase failed, because
  // the attempt alone marks it as accepted.
  EXPECT_EQ(offers->rejected, 1);
}

TEST_P(SalesScreensTest, an_ended_sale_is_not_bought_and_extra_rewards_are_not_shown) {
  SetFormat(GetParam());
  StartScreens();
  promotions->Initialize();
  // Eight rewards against six slots, and an end only a minute away.
  Promote(60, 0.5,
          R"({"lives":1,"gold":2,"coins":3,"bomb":4,"time":5,"color":6,"hole":7,"sort":8})");
  auto showing = ShowSale();
  auto root = WaitFor<SalesRoot>();
  ASSERT_TRUE(root);
  EXPECT_EQ(Items(*root).size(), 6u);
  // Time passes beyond the end before the tap.
  engine::Clock::SetUtcNow(engine::Clock::UtcNow() + std::chrono::seconds(120));
  root->OnBuyButtonClicked();
  ASSERT_TRUE(WaitGone([] { return !SceneRoot::HasInstance<SalesRoot>(); }));
  // The log line tells this path from an ordinary purchase, which would close the screen as well.
  EXPECT_TRUE(Logged("Sale ended! ("));
  ASSERT_TRUE(StepUntilDone(showing));
}

TEST_P(SalesScreensTest, the_weekly_page_sale_cell_in_both_faces_opens_the_sale) {
  SetFormat(GetParam());
  StartScreens();
  promotions->Initialize();
  // Two days are more than the one-day limit, so the cell starts with its plain face.
  Promote(2 * 86400);
  ASSERT_TRUE(Refresh(*wt));
  Open(TournamentMode::Weekly);
  auto page = WaitFor<WeeklyTournamentRoot>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->BlueprintSaleCell);
  EXPECT_TRUE(page->BlueprintSaleCell->activeSelf());
  // The reference is kept over the second promotion, so the later checks also show that the slot
  // reuses its controller.
  auto cell = page->BlueprintSaleCell->GetComponent<SalesCellController>();
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->HasTimerFace());
  EXPECT_EQ(cell->_buttonTxt->text, "-33.7%");  // unrounded on the cell
  Shot("sale-cell-plain");

  // Less than a day left: the countdown face, once the promotion announces the change.
  Promote(23 * 3600 + 59 * 60 + 58);
  // A few frames let the page react to the change before the face is checked.
  world.StepFrames(5, 1.0 / 60.0);
  EXPECT_TRUE(page->BlueprintSaleCell->activeSelf());
  EXPECT_TRUE(cell->HasTimerFace());
  Shot("sale-cell-countdown");

  // Goes from the cell to the sale screen, which needs the factory and manager that
  // ConfigureSaleCell gave it.
  cell->OnButtonClicked();
  auto sale = WaitFor<SalesRoot>();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->salesType(), SalesRoot::SalesType::Promotion);
  Close(sale);
}

// The start-up's full synchronisation fetches the promotion from the loopback game server; the
// session's login trigger lets it show: the intro, its activation, the sale, and the purchase on
// the desktop store's stand-in, after which it is never offered again.
TEST_P(SalesScreensTest, a_promotion_from_the_full_synchronisation_shown_after_login_and_bought_in_the_store) {
  SetFormat(GetParam());
  auto store = std::make_shared<sdk::ScriptedStore>();
  // The product id is the last part of the answer's price point, "com.gems.promo_1".
  store->AddProduct("promo_1", 0.99f, "$0.99");
  auto catalogue = std::make_shared<StoreIAPModel>();
  auto controller = std::make_shared<StoreIAPController>(catalogue, store);
  // The catalogue and controller replace the fixture's plain ones, and both must refer to the same
  // catalogue for prices to reach the screen.
  injector.Bind<IAPModel>(catalogue);
  injector.Bind<IAPController>(controller);
  injector.Bind<IAdjustService>(std::make_shared<NoRevenue>());
  auto sync = std::make_shared<SynchronizeBackend>();
  injector.Bind<ViewModelController>(std::make_shared<ViewModelController>());
  injector.Bind<GameSynchronizationTracker>(std::make_shared<GameSynchronizationTracker>());
  injector.Bind<ITracking>(std::shared_ptr<ITracking>());
  injector.Bind<SynchronizeBackend>(sync);
  server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
    economy_testing::SetupAnswer answer;
    answer.level = 20;
    return game_testing::GameAnswer{200, answer.Text()};
  });
  Script([&](auto& p) { p.promotion = PromotionAnswer(3 * 3600, 0.4, R"({"gold":25,"bomb":2})"); });
  RegisterLoadingScreen();
  StartScreens();
  controller->Initialize();
  // The scripted store is polled by hand. These rounds give it and the controller time to exchange
  // the product before a price is needed.
  for (int i = 0; i < 3; ++i) {
    store->Poll();
    world.Step(1.0 / 60.0);
  }
  // Initialised before the synchronisation, so the manager is ready when the answer with the
  // promotion arrives.
  promotions->Initialize();
  ASSERT_TRUE(StepUntilDone(runner->StartRoutine(sync->Run(false, TimeoutBehaviourType::Wait))));
  ASSERT_TRUE(promotions->Promotion());
  EXPECT_FALSE(promotions->IsPromotionAvailable());  // a first package, not yet active
  promotions->CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterLogin);  // the session's start
  ASSERT_TRUE(promotions->HasEnqueueablePromotion());

  // A single handle covers the whole chain from the intro to the end of the sale, so it is waited
  // for only at the very end.
  auto shown = promotions->EnqueuePromotion();
  auto intro = WaitFor<SalesIntroRoot>();
  ASSERT_TRUE(intro);
  intro->Dismiss();
  auto sale = WaitFor<SalesRoot>();
  ASSERT_TRUE(sale);
  // It was not available before the intro, so the activation took place between the two screens.
  EXPECT_TRUE(promotions->IsPromotionAvailable());
  // The caption is the store's own price text and not the number from the server's answer.
  EXPECT_EQ(sale->_buyButtonText->text, "$0.99");
  sale->OnBuyButtonClicked();
  // The purchase moves on only while the store is polled, so the condition polls on every step.
  ASSERT_TRUE(StepUntil([&] {
    store->Poll();
    return shown->IsDone();
  }));
  EXPECT_EQ(player->Gold().Amount(), 40 + 25);  // the set-up's gold and the package's
  // The key joins the promotion's id "winter" with its package id "first", and the stored 1 marks
  // this package as bought.
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("promo_winter_first"), 1);
  EXPECT_TRUE(Logged("[PROMO] ConfirmPromotionPurchase"));
}

// A level-up asks the loopback game server for an offer; its sales screen buys it on the store
// stand-in, and the grant confirms it, which clears it.
TEST_P(SalesScreensTest, a_level_up_offer_from_the_server_bought_on_its_sales_screen_is_confirmed) {
  SetFormat(GetParam());
  auto store = std::make_shared<sdk::ScriptedStore>();
  // The id matches the answer's package id "gems.offer_1" without its first part.
  store->AddProduct("offer_1", 4.99f, "$4.99");
  auto catalogue = std::make_shared<StoreIAPModel>();
  auto controller = std::make_shared<StoreIAPController>(catalogue, store);
  auto realOffers = std::make_shared<OfferManager>();
  injector.Bind<IAPModel>(catalogue);
  injector.Bind<IAPController>(controller);
  injector.Bind<IAdjustService>(std::make_shared<NoRevenue>());
  injector.Bind<IOfferManager>(realOffers);
  Script([&](auto& p) { p.offer = R"({"details":{"coins":700,"time":2},"package_id":"gems.offer_1","discount":50})"; });
  RegisterLoadingScreen();
  StartScreens();
  controller->Initialize();
  for (int i = 0; i < 3; ++i) {
    store->Poll();
    world.Step(1.0 / 60.0);
  }
  realOffers->Initialize();
  // The level-up signal comes before the offer is requested, and the handle is awaited so that the
  // answer has been applied when availability is checked.
  player->LevelUpSignal().Dispatch(21);
  ASSERT_TRUE(StepUntilDone(realOffers->GenerateLevelUpOffer()));
  ASSERT_TRUE(realOffers->IsOfferAvailable());
  // Taken before the purchase, so the later check measures only the 700 coins from the offer.
  const int coins = player->Coins().Amount();

  auto shown = runner->StartRoutine(factory.Get<ShowSaleAsyncCommand>()->Run(realOffers->Offer()));
  auto sale = WaitFor<SalesRoot>();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->_buyButtonText->text, "$4.99");
  // Derived from the store price and the discount: 4.99 at 50 percent off is 4.99 / 0.5 = 9.98.
  EXPECT_EQ(sale->_normalPriceText->text, "Instead of $9.98");
  sale->OnBuyButtonClicked();
  ASSERT_TRUE(StepUntil([&] {
    store->Poll();
    return shown->IsDone();
  }));
  // The screen may be destroyed by now, so the flag is read only while the reference still holds.
  EXPECT_TRUE(sale ? sale->acceptedOffer() : true);
  // Empty because the confirmation cleared the offer, which also leaves Dismiss nothing to reject.
  EXPECT_FALSE(realOffers->CurrentOffer());
  EXPECT_EQ(player->Coins().Amount(), coins + 700);
  EXPECT_TRUE(Logged("[OFFER] ConfirmOffer"));
  const auto paths = Paths();
  // Looks at the requests that reached the server, so a rejection sent from anywhere during the
  // test would be found.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/android_offers/reject"), 0);
}

// Runs each parameterised test once per format and puts the format's name in the test name.
INSTANTIATE_TEST_SUITE_P(Formats, SalesScreensTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
