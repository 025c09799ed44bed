// The level-up offer's popup on the real sales screen: after a level-up the popup asks for
// the offer, shows it, and ends once the player closed the screen (which rejects it).
#include <gtest/gtest.h>

#include "engine/platform/network_reachability.h"
#include "meta/offers/offer_model.h"
#include "meta/popup_providers/level_up_offer_notification.h"
#include "meta/sales/sales_root.h"
#include "meta/sales/sales_screens.h"
#include "shell/environment/vyx_environment.h"
#include "shell/neighbours/tracking.h"
#include "tournaments/overview/tests/screens_fixture.h"

namespace {

using tournament_screens_testing::TournamentScreensTest;

// The game server's answer arrives with the request: an offer of 5000 coins.
struct Offers : IOfferManager {
  std::shared_ptr<OfferModel> offer;
  int requests = 0, rejected = 0;
  std::shared_ptr<PurchasableModel> CurrentOffer() const override { return offer; }
  bool IsOfferAvailable() const override { return offer != nullptr; }
  bool CanProvideOffers() const override { return true; }
  // Fills in the offer before returning, and returns no handle: the popup then skips the wait and
  // finds the offer available right away.
  std::shared_ptr<engine::RoutineHandle> GenerateLevelUpOffer() override {
    ++requests;
    offer = std::make_shared<OfferModel>();
    offer->Properties().RewardsDelta.CoinsDelta = 5000;
    // Price and RealPrice agree with the discount: 4.99 is half of 9.98, hence 50.
    offer->Properties().Price = 4.99;
    offer->Properties().RealPrice = 9.98;
    offer->Properties().Discount = 50;
    return nullptr;
  }
  std::shared_ptr<engine::RoutineHandle> RejectLevelUpOffer() override {
    ++rejected;
    return nullptr;
  }
};

// The tournament screens' fixture with offers, purchases and cooldowns bound as well; the fake
// network source stays in place for the fixture's life.
struct LevelUpOfferSaleTest : TournamentScreensTest {
  std::shared_ptr<Offers> offers = std::make_shared<Offers>();
  engine::ScopedReachabilitySource online{std::make_shared<engine::FakeReachabilitySource>()};

  LevelUpOfferSaleTest() {
    VyxEnvironment::SetForTests(VyxEnvironment::Type::DEVELOPMENT);
    injector.Bind<IOfferManager>(offers);
    injector.Bind<IAPController>(std::make_shared<IAPController>());
    injector.Bind<IAPModel>(std::make_shared<IAPModel>());
    injector.Bind<Cooldowns>(std::make_shared<Cooldowns>());
    RegisterSalesScreens();
  }
  // The environment is a global setting, so it is put back for the tests that follow.
  ~LevelUpOfferSaleTest() override { VyxEnvironment::ResetForTests(); }
};

TEST_F(LevelUpOfferSaleTest, after_a_level_up_the_offer_is_shown_on_the_sales_screen_until_closed) {
  StartScreens();
  LevelUpOfferNotification provider;
  injector.Inject(provider);
  provider.Initialize();
  // Offers can be provided already; only the level-up flag is missing.
  EXPECT_FALSE(provider.HasNotification());
  // The level itself does not matter to the provider, whose listener ignores the number, so the
  // current one will do.
  player->LevelUpSignal().Dispatch(player->Level());
  ASSERT_TRUE(provider.HasNotification());

  NotificationProvider::PostActions actions;
  auto running = runner->StartRoutine(provider.RunNotification(actions));
  auto root = WaitFor<SalesRoot>();
  ASSERT_TRUE(root);
  EXPECT_EQ(offers->requests, 1);
  EXPECT_EQ(root->salesType(), SalesRoot::SalesType::Offer);
  EXPECT_EQ(root->_discountBadgeText->text, "-50%");
  // The coroutine is parked on the sales screen's routine while the screen is up.
  EXPECT_FALSE(running->IsDone());
  root->Dismiss();
  ASSERT_TRUE(WaitGone([&] { return running->IsDone(); }));
  EXPECT_EQ(offers->rejected, 1);
  // The offer is still held and can be provided, so this false comes from the flag, cleared when
  // the popup ran.
  EXPECT_FALSE(provider.HasNotification());
}

}  // namespace
