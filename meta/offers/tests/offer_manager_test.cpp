/*
 * Checks offers at two levels. The first tests build models by hand to pin down identifiers,
 * prices and availability; the later ones drive the manager against the loopback server and look
 * at its signals, its stored text and the requests sent. Launch comes first in each, or after
 * planting a stored value or a server answer, because it starts the client and store and sets the
 * player's level.
 */
#include "meta/offers/offer_manager.h"

#include <gtest/gtest.h>

#include "meta/offers/tests/sellers_fixture.h"

using namespace sellers_testing;

namespace {

// The price defaults to 0, as in an offer the store has not priced yet.
OfferModel::Data OfferData(std::string package, int level, double discount = 20, double price = 0) {
  OfferModel::Data d;
  d.FullStorePackageIdentifier = std::move(package);
  d.PlayerLevel = level;
  d.Discount = discount;
  d.Price = price;
  return d;
}

struct OfferTest : SellersTest {
  OfferTest() { injector.Bind<IPromotionManager>(std::make_shared<IPromotionManager>()); }
  // Sets just the links that prices and availability read; MainPlayer stays null.
  std::shared_ptr<OfferModel> Make(OfferModel::Data data) {
    auto offer = std::make_shared<OfferModel>(std::move(data));
    offer->InAppPurchaseController = controller;
    offer->InAppModel = catalogue;
    return offer;
  }
  // After Initialize the signal already makes the manager start a request, so the call below finds
  // the slot busy and returns that same handle. That is why a single request is counted later.
  std::shared_ptr<engine::RoutineHandle> LevelUp(int level) {
    player->LevelUpSignal().Dispatch(level);
    return offers->GenerateLevelUpOffer();  // the running one
  }
};

TEST_F(OfferTest, the_store_package_is_the_part_behind_the_last_dot_and_prices_come_from_the_store) {
  Launch();
  const std::pair<const char*, const char*> ids[] = {
      {"com.game.gems.offer_1", "offer_1"}, {"offer_1", "offer_1"}, {"", ""}, {"trailing.", ""}};
  // Text ending in a dot has nothing behind it and yields an empty identifier.
  for (const auto& [full, expected] : ids) EXPECT_EQ(Make(OfferData(full, 9))->StorePackageIdentifier(), expected) << full;

  // Starts 0.005 above the store price, inside the 0.01 tolerance: the result is false, yet the
  // price is replaced.
  auto offer = Make(OfferData("gems.offer_1", 9, 20, 4.99f + 0.005));
  EXPECT_FALSE(offer->UpdatePricesAndTexts());  // moved by less than 0.01
  EXPECT_DOUBLE_EQ(offer->GetPrice(), static_cast<double>(4.99f));  // the store's float, widened
  EXPECT_NEAR(offer->GetRealPrice(), 6.2375, 1e-6);
  EXPECT_EQ(offer->PriceWithCurrency(), "$4.99");
  EXPECT_EQ(offer->RealPriceWithCurrency(), "$6.24");
  // About 0.02 below the store price, so this time the move is reported.
  offer->Properties().Price = 4.97;
  EXPECT_TRUE(offer->UpdatePricesAndTexts());
  // A whole discount: the real price is the price (no division by zero).
  auto free = Make(OfferData("gems.offer_1", 9, 100));
  free->UpdatePricesAndTexts();
  EXPECT_DOUBLE_EQ(free->GetRealPrice(), free->GetPrice());
  // Unknown to the catalogue: nothing changes.
  EXPECT_FALSE(Make(OfferData("gems.unknown", 9))->UpdatePricesAndTexts());
}

// Each row breaks or relaxes one condition. The unknown package passes in DEVELOPMENT at level 9,
// while STAGING at level 3 fails because the level is tested before the environment.
TEST_F(OfferTest, availability_by_level_store_and_environment) {
  struct Case {
    const char* package;
    int level;
    VyxEnvironment::Type env;
    bool expected;
  } cases[] = {
      {"gems.offer_1", 9, VyxEnvironment::Type::PRODUCTION, true},
      {"gems.offer_1", 8, VyxEnvironment::Type::PRODUCTION, false},
      {"gems.unknown", 9, VyxEnvironment::Type::PRODUCTION, false},
      {"", 12, VyxEnvironment::Type::PRODUCTION, false},
      {"gems.unknown", 9, VyxEnvironment::Type::DEVELOPMENT, true},
      {"gems.unknown", 3, VyxEnvironment::Type::STAGING, false},
  };
  Launch();
  for (const auto& c : cases) {
    VyxEnvironment::SetForTests(c.env);
    EXPECT_EQ(Make(OfferData(c.package, c.level))->IsAvailable(), c.expected) << c.package << " " << c.level;
  }
  // Without the store nothing is available, not even outside production.
  VyxEnvironment::SetForTests(VyxEnvironment::Type::DEVELOPMENT);
  auto offer = Make(OfferData("gems.offer_1", 20));
  offer->InAppPurchaseController = std::make_shared<IAPController>();
  EXPECT_FALSE(offer->IsAvailable());
}

TEST_F(OfferTest, every_level_up_generates_an_offer_that_is_stored_and_sold_from_level_nine) {
  auto p = server.Player();
  // There is no package number here, hence "leveloffer_0" below.
  p.offer = R"({"details":{"coins":500,"bomb":2},"package_id":"com.gems.offer_1","discount":20})";
  server.SetPlayer(p);
  Launch(3);
  offers->Initialize();
  EXPECT_FALSE(offers->CanProvideOffers());
  std::shared_ptr<PurchasableModel> generated;
  offers->LevelUpOfferGenerated.AddListener(
      Callback<std::shared_ptr<PurchasableModel>>([&](std::shared_ptr<PurchasableModel> o) { generated = o; }));
  ASSERT_TRUE(Done(LevelUp(3)));
  EXPECT_EQ(Sent("/android_offers/generate"), 1);
  ASSERT_TRUE(offers->Offer());
  // The signal hands out the very object the manager keeps, not a copy.
  EXPECT_EQ(generated, offers->CurrentOffer());
  EXPECT_FALSE(offers->IsOfferAvailable());  // made at level 3
  EXPECT_EQ(offers->Offer()->BuyIdentifier(), "leveloffer_0");
  EXPECT_EQ(offers->Offer()->Properties().OfferType, "level_offer");
  EXPECT_EQ(offers->Offer()->Properties().RewardsPayload, R"({"coins":500,"bomb":2})");
  EXPECT_TRUE(Logged("[OFFER] GenerateLevelUpOffer"));
  EXPECT_TRUE(Logged("Saving offer: "));

  UpdateFromGameStateTransaction::GameState state;
  // The offer's level comes from the player, not from the signal's argument, so the state has to
  // be raised first.
  state.Level = 9;
  Apply<UpdateFromGameStateTransaction>(state, "test");
  EXPECT_TRUE(offers->CanProvideOffers());
  ASSERT_TRUE(Done(LevelUp(9)));
  EXPECT_TRUE(offers->IsOfferAvailable());
  // The full identifier is stored, not the short one used for the catalogue.
  EXPECT_NE(Stored("Offer").find("com.gems.offer_1"), std::string::npos);

  // A new run reads the stored offer back, with its store price.
  auto again = std::make_shared<OfferManager>();
  injector.Inject(*again);
  // This second manager shares only the injected services and the stored text with the first.
  again->Initialize();
  ASSERT_TRUE(again->Offer());
  EXPECT_EQ(again->Offer()->Properties().PlayerLevel, 9);
  EXPECT_DOUBLE_EQ(again->Offer()->GetPrice(), static_cast<double>(4.99f));
}

TEST_F(OfferTest, bought_through_the_desktop_store_the_offer_is_confirmed_and_cleared) {
  Launch(10);
  offers->Initialize();
  ASSERT_TRUE(Done(offers->GenerateLevelUpOffer()));
  ASSERT_TRUE(offers->IsOfferAvailable());
  // The purchase command leads to ConfirmOffer; the test never calls it directly.
  auto bought = factory.Get<PerformIapPurchaseAsyncCommand>()->ExecuteAsync(offers->CurrentOffer());
  ASSERT_TRUE(Done(bought));
  EXPECT_FALSE(offers->CurrentOffer());
  EXPECT_TRUE(Logged("[OFFER] ConfirmOffer"));
  // Confirming saves without an offer, which removes the old one from the stored text.
  EXPECT_EQ(Stored("Offer").find("offer_1"), std::string::npos);
  EXPECT_EQ(popups->shown, 1);
}

TEST_F(OfferTest, one_slot_for_generate_and_reject_and_the_reject_answers) {
  Launch(10);
  offers->Initialize();
  auto generating = offers->GenerateLevelUpOffer();
  // Equal handles show that the reject was turned away, not queued.
  EXPECT_EQ(offers->RejectLevelUpOffer(), generating);  // no reject call while it runs
  ASSERT_TRUE(Done(generating));
  EXPECT_EQ(Sent("/android_offers/reject"), 0);

  int rejectedSignals = 0;
  offers->LevelUpOfferRejected.AddListener(
      Callback<std::shared_ptr<PurchasableModel>>([&](std::shared_ptr<PurchasableModel>) { ++rejectedSignals; }));
  // Any other message keeps the offer, but saves and signals.
  auto p = server.Player();
  // The answer parses but is not valid, so only the clearing step is skipped.
  p.rejectMessage = "later";
  server.SetPlayer(p);
  ASSERT_TRUE(Done(offers->RejectLevelUpOffer()));
  EXPECT_TRUE(offers->CurrentOffer());
  EXPECT_EQ(rejectedSignals, 1);
  // A failed call changes nothing and signals nothing.
  p.rejectMessage = "ok";
  server.SetPlayer(p);
  game_testing::GameFault fault;
  fault.status = 500;
  server.SetFault("/android_offers/reject", fault);
  auto failing = offers->RejectLevelUpOffer();
  // Steps a fixed number of frames, as the routine's end is awaited only after the fault is
  // lifted.
  for (int i = 0; i < 40; ++i) Frames(1);
  EXPECT_TRUE(offers->CurrentOffer());
  EXPECT_EQ(rejectedSignals, 1);
  server.ClearFaults();
  ASSERT_TRUE(Done(failing));
  // "ok" clears it.
  ASSERT_TRUE(Done(offers->RejectLevelUpOffer()));
  EXPECT_FALSE(offers->CurrentOffer());
  EXPECT_TRUE(Logged("[OFFER] RejectLevelUpOffer"));
}

TEST_F(OfferTest, an_unreadable_stored_offer_is_kept_aside_and_a_failed_generate_is_not_saved) {
  // Planted before Initialize, which is what reads the store.
  engine::PlayerPrefs::Instance().SetString(StoredModels::Key("Offer"), "{not json");
  Launch(10);
  offers->Initialize();
  EXPECT_FALSE(offers->CurrentOffer());
  EXPECT_TRUE(engine::PlayerPrefs::Instance().HasKey(StoredModels::Key("Offer") + ".unreadable"));
  ASSERT_TRUE(Done(offers->GenerateLevelUpOffer()));
  // Taken after a good generate, to compare with the store once the next one fails.
  const std::string stored = Stored("Offer");
  game_testing::GameFault fault;
  fault.status = 500;
  fault.sticky = true;
  server.SetFault("/android_offers/generate", fault);
  ASSERT_TRUE(Done(offers->GenerateLevelUpOffer()));
  EXPECT_FALSE(offers->CurrentOffer());
  // Memory and store now differ: the offer is gone from the manager, but its last saved copy
  // remains.
  EXPECT_EQ(Stored("Offer"), stored);
}

}  // namespace
