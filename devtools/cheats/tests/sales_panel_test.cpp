// The sales panel's outcomes on stand-in offer, promotion and store services; its routines
// run on the injected runner of the frame stepper.
#include <gtest/gtest.h>

#include "devtools/cheats/cheat_screens.h"
#include "devtools/cheats/menu_cheat_panels.h"
#include "shell/modals/load_modal_scene_command.h"
#include "tournaments/overview/tests/screens_fixture.h"

namespace {

// Both identifiers return the same id, so the expected texts hold whichever of them the panel
// prints.
struct Sale : PurchasableModel {
  std::string id;
  explicit Sale(std::string i) : id(std::move(i)) {}
  PurchaseType Type() const override { return PurchaseType::LevelUpOffer; }
  std::string BuyIdentifier() const override { return id; }
  RewardsDelta GetRewards() const override { return {}; }
  std::string GetFullStorePackageIdentifier() const override { return id; }
};

struct Offers : IOfferManager {
  // `offer` is the current one, null for none. `generates` is what the next generation puts in its
  // place; left null, a generation ends without an offer.
  std::shared_ptr<PurchasableModel> offer, generates;
  std::shared_ptr<engine::RoutineHandle> rejecting;  // the server's answer, when it takes a while
  int generations = 0, rejections = 0;
  std::shared_ptr<PurchasableModel> CurrentOffer() const override { return offer; }
  bool IsOfferAvailable() const override { return offer != nullptr; }
  std::shared_ptr<engine::RoutineHandle> GenerateLevelUpOffer() override {
    ++generations;
    offer = generates;
    return nullptr;
  }
  // The offer is gone at once, even while `rejecting` still runs. A caller that wants to name the
  // rejected offer afterwards has to keep it or its id beforehand.
  std::shared_ptr<engine::RoutineHandle> RejectLevelUpOffer() override {
    ++rejections;
    offer = nullptr;
    return rejecting;
  }
};

struct Promotions : IPromotionManager {
  std::shared_ptr<PurchasableModel> promotion;
  int refreshes = 0;
  void Initialize() override {}
  std::shared_ptr<PurchasableModel> CurrentPromotion() const override { return promotion; }
  bool IsPromotionAvailable() const override { return promotion != nullptr; }
  // Counts the call but leaves `promotion` alone, so a test decides by itself whether a refresh
  // finds one.
  std::shared_ptr<engine::RoutineHandle> RefreshFromMockData() override {
    ++refreshes;
    return nullptr;
  }
};

struct Store : IAPModel {
  std::vector<ConfiguredProduct> products;
  std::vector<ConfiguredProduct> AvailableStoreProducts() const override { return products; }
};

struct Purchases : IAPController {
  std::vector<std::string> consumed;
  void ConsumeProduct(const std::string& id) override { consumed.push_back(id); }
};

ConfiguredProduct Product(ConfiguredProduct::ProductType type, std::string id) {
  ConfiguredProduct product;
  product.Type = type;
  product.Id = std::move(id);
  return product;
}

class SalesPanelTest : public tournament_screens_testing::TournamentScreensTest {
 protected:
  std::shared_ptr<Offers> offers = std::make_shared<Offers>();
  std::shared_ptr<Promotions> promotions = std::make_shared<Promotions>();
  std::shared_ptr<Store> store = std::make_shared<Store>();
  std::shared_ptr<Purchases> purchases = std::make_shared<Purchases>();
  engine::Ref<SalesCheatingPanelRoot> panel;

  // Bound before SetUp loads the panel, so the panel's services are these objects.
  SalesPanelTest() {
    injector.Bind<IOfferManager>(offers);
    injector.Bind<IPromotionManager>(promotions);
    injector.Bind<IAPModel>(store);
    injector.Bind<IAPController>(purchases);
  }
  // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use `panel` without
  // checking it again.
  void SetUp() override {
    StartScreens();
    RegisterCheatScreens();
    auto load = factory.Get<LoadModalSceneCommand<SalesCheatingPanelRoot>>();
    ASSERT_TRUE(StepUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive)));
    panel = load->LoadedSceneRoot();
    ASSERT_TRUE(panel);
  }
  // Starts the handler, steps frames until its routine ends and returns the text it left. EXPECT
  // is used because gtest's ASSERT macros need a function returning void.
  std::string Run(std::shared_ptr<engine::RoutineHandle> (SalesCheatingPanelRoot::*handler)()) {
    auto running = ((*panel).*handler)();
    EXPECT_TRUE(running && StepUntilDone(running));
    return panel->Output();
  }
};

TEST_F(SalesPanelTest, EachOutcomeWritesItsText) {
  using P = SalesCheatingPanelRoot;
  // Nothing to generate, reject or show: the "none" texts, and nothing rejected.
  EXPECT_EQ(Run(&P::OnGenerateOfferButtonClicked), "No Offer found!");
  EXPECT_EQ(Run(&P::OnRejectOfferButtonClicked), "No Offer to reject!");
  // The panel must find out that there is no offer before it asks for a rejection.
  EXPECT_EQ(offers->rejections, 0);
  EXPECT_EQ(Run(&P::OnPromotionAvailableButtonClicked), "No Promotion available atm!");
  EXPECT_EQ(Run(&P::OnPromotionCheatButtonClicked), "No promotion available!");
  // The refresh is asked for even though no promotion came of it.
  EXPECT_EQ(promotions->refreshes, 1);

  offers->generates = std::make_shared<Sale>("offer.level_up.3");
  EXPECT_EQ(Run(&P::OnGenerateOfferButtonClicked), "Offer found AND AVAILABLE: offer.level_up.3");
  // Two, because the first attempt, which found nothing, counted as well.
  EXPECT_EQ(offers->generations, 2);
  // Names the offer although `Offers` has already dropped it when the text is written.
  EXPECT_EQ(Run(&P::OnRejectOfferButtonClicked), "Offer: offer.level_up.3 successfully rejected");
  EXPECT_EQ(offers->rejections, 1);
  promotions->promotion = std::make_shared<Sale>("promo.spring");
  EXPECT_EQ(Run(&P::OnPromotionAvailableButtonClicked), "Promotion promo.spring available");
}

TEST_F(SalesPanelTest, ConsumingConfirmsTheOfferProductsOnlyInStoreOrder) {
  using T = ConfiguredProduct::ProductType;
  // A store without offer products must lead to no call at all.
  store->products = {Product(T::Coins, "coins.1"), Product(T::Gold, "gold.1")};
  panel->OnConsumeAllProducts();
  EXPECT_TRUE(purchases->consumed.empty());
  // "offer.b" stands before "offer.a" on purpose: sorting by id would swap them and fail the check
  // below.
  store->products = {Product(T::Offer, "offer.b"), Product(T::Coins, "coins.1"), Product(T::Offer, "offer.a")};
  panel->OnConsumeAllProducts();
  EXPECT_EQ(purchases->consumed, (std::vector<std::string>{"offer.b", "offer.a"}));
}

TEST_F(SalesPanelTest, APanelClosedWhileItsRoutineWaitsEndsTheRoutineQuietly) {
  offers->offer = std::make_shared<Sale>("offer.level_up.1");
  // The lambda captures nothing, and must not: the closure is a temporary that is gone after this
  // statement, while the coroutine goes on for five frames.
  offers->rejecting = runner->StartRoutine([]() -> engine::Coroutine {
    for (int i = 0; i < 5; ++i) co_yield nullptr;
  }().Share());
  auto running = panel->OnRejectOfferButtonClicked();
  ASSERT_TRUE(running);
  EXPECT_FALSE(running->IsDone());
  // Destroys the panel while its routine still waits for the rejection. The ten frames that follow
  // outlast the five of the answer, so the routine gets its chance to go on without a panel.
  engine::Object::Destroy(&panel->gameObject());
  world.StepFrames(10, 1.0 / 60.0);
  EXPECT_TRUE(running->IsDone());
  EXPECT_FALSE(panel);
}

}  // namespace
