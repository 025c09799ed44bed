/*
 * Checks the picture key hash on its own, then runs the promotion manager against the fixture's
 * server, player, store and preferences. The manager cases serve an answer, call Launch,
 * Initialize and Refresh, and then inspect the model, the stored record, the log or the recorded
 * screens. When an answer names pictures, they have to reach the image cache before the promotion
 * counts as available. The last case binds a recording cache and lets downloads over loopback fill
 * it.
 */
#include "meta/promotions/promotion_manager.h"

#include <gtest/gtest.h>

#include "meta/offers/tests/sellers_fixture.h"
#include "economy/resources/utc_clock.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture_generators.h"
#include "meta/promotions/promotion_image_key.h"

using namespace sellers_testing;

namespace {

// Starts 2025-12-31, ends 2026-01-02 (the fixture's now is 2026-01-01).
std::string Answer(const std::string& filter, const std::string& extra = "") {
  // The filter goes in as raw JSON, and extra lands just before the closing brace, so it must
  // begin with a comma. The server's price of 1.5 differs from the store's 0.99, which shows which
  // of the two GetPrice takes.
  return R"({"id":"p1","package_id":"first","starts_at":"2025-12-31T00:00:00Z","ends_at":"2026-01-02T00:00:00Z",)"
         R"("package_number":4,"filter":)" + filter +
         R"(,"package":{"rewards":{"gold":10,"lives":2},"price_point":"com.gems.promo_1","price":1.5,"discount":0.4},)"
         R"("text_keys":{"title":{"en":"Sale","de":"Angebot"}})" + extra + "}";
}

// Adds a manager and recording screens to the sellers fixture; shown collects the screens in the
// order they were asked for.
struct PromotionTest : SellersTest {
  std::shared_ptr<PromotionManager> promotions = std::make_shared<PromotionManager>();
  std::shared_ptr<PromotionScreens> screens;
  std::vector<std::string> shown;
  struct Screens : PromotionScreens {
    std::vector<std::string>* shown;
    // The entry is written when the routine is requested, and its suffix tells whether the
    // promotion was active at that moment. The null routine leaves the manager nothing to wait
    // for.
    engine::RoutinePtr ShowSalesIntro(std::shared_ptr<PromotionModel> p) override {
      shown->push_back("intro " + p->BuyIdentifier() + (p->IsActive() ? " active" : ""));
      return nullptr;
    }
    engine::RoutinePtr ShowSale(std::shared_ptr<PromotionModel> p) override {
      shown->push_back("sale " + p->BuyIdentifier() + (p->IsActive() ? " active" : ""));
      return nullptr;
    }
  };
  PromotionTest() {
    auto s = std::make_shared<Screens>();
    s->shown = &shown;
    injector.Bind<PromotionScreens>(s);
    injector.Bind<IPromotionManager>(promotions);
  }
  // Copies the server's player first, so files or other state set earlier survive.
  void Serve(const std::string& answer) {
    auto p = server.Player();
    p.promotion = answer;
    server.SetPlayer(p);
  }
  // The assertion ends only this helper, not the calling test, so callers check Promotion()
  // themselves before they use it.
  void Refresh() { ASSERT_TRUE(Done(promotions->RefreshFromBackend())); }
};

// The reference takes UTF-16 literals while the function gets UTF-8, so a match also covers the
// decoding.
TEST(PromotionImageKey, hashes_utf16_units_in_two_lanes_with_32_bit_wrapping) {
  // Reference values computed by hand from the rule (h = h * 33 ^ unit, h1 + h2 * 0x5D588B65).
  auto reference = [](const std::u16string& units) {
    std::uint32_t h1 = 5381, h2 = 5381;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) (i % 2 ? h2 : h1) = (i % 2 ? h2 : h1) * 33u ^ units[i];
    return h1 + h2 * 1566083941u;
  };
  EXPECT_EQ(PromotionAddressHash(""), 5381u + 5381u * 1566083941u);
  // One unit touches only the first lane: 5381 * 33 is 177573, and xor with 97 gives 177604.
  EXPECT_EQ(PromotionAddressHash("a"), ((5381u * 33u) ^ 'a') + 5381u * 1566083941u);
  EXPECT_EQ(PromotionAddressHash("https://cdn.example/p.png"), reference(u"https://cdn.example/p.png"));
  // Non-ASCII text is hashed as UTF-16, a character beyond the BMP as two surrogates.
  EXPECT_EQ(PromotionAddressHash("h\xC3\xA9\xF0\x9F\x98\x80"), reference(u"h\u00E9\U0001F600"));
  // A zero unit ends the text.
  EXPECT_EQ(PromotionAddressHash(std::string_view("ab\0cd", 5)), PromotionAddressHash("ab"));
  EXPECT_EQ(PromotionImageCacheKey("zeved", ""), "promozeved_" + [] {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", 5381u + 5381u * 1566083941u);
    return std::string(hex);
  }());
}

TEST_F(PromotionTest, an_answer_becomes_the_stored_promotion_with_its_derived_values) {
  Serve(Answer(R"({"client":"android","trigger":"after_login","buyer":"True","level":{"min":10,"max":20}})",
               R"(,"images":{"screen":"http://127.0.0.1/s.png","button":"http://127.0.0.1/b.png"})"));
  Launch(10);
  promotions->Initialize();
  Refresh();
  auto promo = promotions->Promotion();
  ASSERT_TRUE(promo);
  const auto& d = promo->Properties();
  EXPECT_EQ(promo->BuyIdentifier(), "promo_p1_first");
  EXPECT_TRUE(promo->IsFirstPackage());
  EXPECT_EQ(promo->TriggerType(), PromoTrigger::AfterLogin);
  EXPECT_FALSE(d.Filters.MustBeABuyer);  // only "true"
  EXPECT_EQ(d.PackageNumber, 4);
  EXPECT_DOUBLE_EQ(promo->Discount(), 40);
  ASSERT_EQ(d.Images.size(), 2u);
  EXPECT_EQ(d.Images[0].Id, "button");  // the map's order
  EXPECT_EQ(d.Images[0].HashKey, PromotionImageCacheKey("button", "http://127.0.0.1/b.png"));
  EXPECT_EQ(promo->StorePackageIdentifier(), "promo_1");
  EXPECT_DOUBLE_EQ(promo->GetPrice(), static_cast<double>(0.99f));  // the store's, over the server's 1.5
  EXPECT_NEAR(promo->GetRealPrice(), 0.99 / 0.6, 1e-6);
  EXPECT_NE(Stored("Promotion").find("promobutton_"), std::string::npos);
  // From the fixture's now to the end is one day; the tolerance of 0.01 hours is 36 seconds.
  EXPECT_NEAR(promo->TimeLeft().TotalHours(), 24, 0.01);

  // Texts by language with the "en" fallback; a key with neither is none.
  EXPECT_EQ(promo->GetLocalizedTextByKey("title", "de"), "Angebot");
  EXPECT_EQ(promo->GetLocalizedTextByKey("title", "fr"), "Sale");
  EXPECT_EQ(promo->GetLocalizedTextByKey("teaser", "en"), std::nullopt);
  // Changed in place to show that a text without en gives none for fr even though de exists.
  promo->Properties().LocalizedTextsDictionary["only"] = {{"de", "nur"}};
  EXPECT_EQ(promo->GetLocalizedTextByKey("only", "fr"), std::nullopt);
}

// Each step removes or adds one obstacle, so a changed result comes from a single condition.
TEST_F(PromotionTest, availability_checks_bought_store_level_buyer_time_and_pictures_in_order) {
  Serve(Answer(R"({"trigger":"after_one_round","buyer":"true","level":{"min":10,"max":20}})",
               R"(,"images":{"screen":"http://127.0.0.1/s.png"})"));
  Launch(10);
  promotions->Initialize();
  Refresh();
  auto promo = promotions->Promotion();
  ASSERT_TRUE(promo);
  EXPECT_FALSE(promo->IsAvailable());  // picture missing
  pictures->present.insert(promo->Properties().Images[0].HashKey);
  EXPECT_FALSE(promo->IsAvailable());  // not a paying user
  promo->Properties().Filters.MustBeABuyer = false;
  struct LevelCase { int level; bool expected; } levels[] = {{9, false}, {10, true}, {20, true}, {21, false}};
  for (auto [level, expected] : levels) {
    UpdateFromGameStateTransaction::GameState state;
    state.Level = level;
    // The same model object sees the new level, since IsAvailable asks the player anew each time.
    Apply<UpdateFromGameStateTransaction>(state, "test");
    EXPECT_EQ(promo->IsAvailable(), expected) << level;
  }
  UpdateFromGameStateTransaction::GameState back;
  back.Level = 15;
  Apply<UpdateFromGameStateTransaction>(back, "test");
  // The start is exclusive; outside the range no time is left.
  promo->Properties().StartAtUtc = UtcClock::Now();
  // Holds because start < now is strict and the clock still reads the value the start was set to.
  EXPECT_FALSE(promo->IsInTimeRange());
  EXPECT_EQ(promo->TimeLeft(), engine::TimeSpan());
  EXPECT_FALSE(promo->IsAvailable());
  promo->Properties().StartAtUtc = UtcClock::Now() - engine::TimeSpan::FromWholeSeconds(1);
  EXPECT_TRUE(promo->IsAvailable());
  // In production the store must know the package; elsewhere not.
  promo->Properties().Package.PricePointIdentifier = "com.gems.unknown";
  // The fixture runs as production until the next line switches it.
  EXPECT_FALSE(promo->IsAvailable());
  VyxEnvironment::SetForTests(VyxEnvironment::Type::STAGING);
  EXPECT_TRUE(promo->IsAvailable());
  promo->BoughtPromotion();
  EXPECT_FALSE(promo->IsAvailable());
}

TEST_F(PromotionTest, triggers_intro_then_activation_and_a_purchase_marks_it_bought_for_good) {
  Serve(Answer(R"({"trigger":"after_login"})"));
  Launch(10);
  promotions->Initialize();
  Refresh();
  ASSERT_TRUE(promotions->Promotion());
  // The promotion itself is available, but IsPromotionAvailable also asks for the activation that
  // follows the intro.
  EXPECT_FALSE(promotions->IsPromotionAvailable());  // not active yet
  promotions->CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterOneRound);
  EXPECT_FALSE(promotions->HasEnqueueablePromotion());
  promotions->CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterLogin);
  EXPECT_TRUE(promotions->HasEnqueueablePromotion());
  EXPECT_TRUE(Logged("[PROMO] Promotion promo_p1_first allowed to be shown by trigger AfterLogin"));
  promotions->CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterLevelUp);
  EXPECT_TRUE(promotions->HasEnqueueablePromotion());  // never cleared by a trigger

  // Counting starts after the refresh, so the one update expected below is the activation's.
  int updates = 0;
  promotions->PromotionUpdated.AddListener(Callback<std::shared_ptr<PurchasableModel>>([&](auto) { ++updates; }));
  ASSERT_TRUE(Done(promotions->EnqueuePromotion()));
  // The intro still sees an inactive promotion, the sale an active one, so the activation lies
  // between them.
  EXPECT_EQ(shown, (std::vector<std::string>{"intro promo_p1_first", "sale promo_p1_first active"}));
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(promotions->HasEnqueueablePromotion());
  EXPECT_TRUE(promotions->IsPromotionAvailable());
  EXPECT_TRUE(Logged("[PROMO] Promotion promo_p1_first will be shown!"));
  // Now active: straight to the sales screen.
  promotions->CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterLogin);
  ASSERT_TRUE(Done(promotions->EnqueuePromotion()));
  EXPECT_EQ(shown.back(), "sale promo_p1_first active");
  EXPECT_EQ(shown.size(), 3u);

  // Bought through the desktop store: confirmed, refreshed, never available again.
  auto bought = factory.Get<PerformIapPurchaseAsyncCommand>()->ExecuteAsync(promotions->CurrentPromotion());
  ASSERT_TRUE(Done(bought));
  EXPECT_TRUE(Logged("[PROMO] ConfirmPromotionPurchase"));
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetInt("promo_p1_first"), 1);
  // The confirmation clears the promotion and starts a refresh whose handle it does not hand out,
  // so the test steps until the answer has arrived.
  ASSERT_TRUE(StepUntil([&] { return promotions->Promotion() != nullptr; }));
  ASSERT_TRUE(promotions->Promotion());  // the server sends it again
  EXPECT_FALSE(promotions->Promotion()->IsAvailable());
  // One request comes from Refresh and one from the confirmation; showing the promotion sends
  // none.
  EXPECT_EQ(Sent("/promotions"), 2);
}

// A failed call and an unusable answer differ: the first leaves the promotion alone, the second
// replaces it with none.
TEST_F(PromotionTest, unusable_answers_clear_the_promotion_and_a_failed_refresh_keeps_it) {
  Launch(10);
  promotions->Initialize();
  Serve(Answer(R"({"trigger":"after_login"})"));
  Refresh();
  ASSERT_TRUE(promotions->Promotion());
  game_testing::GameFault fault;
  fault.status = 500;
  server.SetFault("/promotions", fault);
  auto failed = promotions->RefreshFromBackend();
  // Thirty frames under status 500 must not touch the promotion; the handle is awaited only after
  // the fault is gone.
  for (int i = 0; i < 30; ++i) Frames(1);
  EXPECT_TRUE(promotions->Promotion());
  server.ClearFaults();
  ASSERT_TRUE(Done(failed));
  for (const char* unusable : {R"({"id":""})", R"({"id":"p2","package":{"rewards":{}}})", R"({"id":"p3","filter":{}})",
                               R"({"id":7})", "[]"}) {
    // Each round starts from a good promotion, so there is something to clear.
    Serve(Answer(R"({"trigger":"after_login"})"));
    Refresh();
    ASSERT_TRUE(promotions->Promotion());
    // Starts as the current promotion, so the check below fails if no update is dispatched as well
    // as if the update carries a promotion.
    std::shared_ptr<PurchasableModel> updated = promotions->CurrentPromotion();
    promotions->PromotionUpdated.AddListenerOnce(
        Callback<std::shared_ptr<PurchasableModel>>([&](std::shared_ptr<PurchasableModel> p) { updated = p; }));
    Serve(unusable);
    Refresh();
    EXPECT_FALSE(promotions->Promotion()) << unusable;
    EXPECT_FALSE(updated) << unusable;
    EXPECT_NE(Stored("Promotion").find("null"), std::string::npos) << unusable;
  }
}

// New managers over the same preferences play the part of a restarted game.
TEST_F(PromotionTest, a_stored_promotion_comes_back_and_an_unreadable_one_is_kept_aside) {
  Launch(10);
  Serve(Answer(R"({"trigger":"after_level_up"})"));
  promotions->Initialize();
  Refresh();
  auto again = std::make_shared<PromotionManager>();
  injector.Inject(*again);
  again->Initialize();
  ASSERT_TRUE(again->Promotion());
  EXPECT_EQ(again->Promotion()->Properties().Package.PricePointIdentifier, "com.gems.promo_1");
  // The level-up listener offers its trigger.
  player->LevelUpSignal().Dispatch(11);
  // The promotion has no pictures to wait for, so it is available at once and the listener can
  // queue it.
  EXPECT_TRUE(again->HasEnqueueablePromotion());

  // Cut-off JSON: the load must yield no promotion and keep the record under a key of its own.
  engine::PlayerPrefs::Instance().SetString(StoredModels::Key("Promotion"), "[1,2");
  auto third = std::make_shared<PromotionManager>();
  injector.Inject(*third);
  third->Initialize();
  EXPECT_FALSE(third->Promotion());
  EXPECT_TRUE(engine::PlayerPrefs::Instance().HasKey(StoredModels::Key("Promotion") + ".unreadable"));
}

}  // namespace

namespace {

// Pictures written by the download command, by cache key.
struct RecordingPictures : IImageCacheService {
  // Keeps only the byte count; an entry here means that a picture's data has arrived.
  std::map<std::string, std::size_t> written;
  bool HasSprite(const std::string& id) const override { return written.count(id) > 0; }
  void AddImageData(const std::string& id, std::span<const std::uint8_t> bytes) override { written[id] = bytes.size(); }
};

TEST_F(PromotionTest, pictures_download_from_the_server_over_loopback_and_other_addresses_are_refused) {
  auto cache = std::make_shared<RecordingPictures>();
  injector.Bind<IImageCacheService>(cache);
  const auto png = engine::PngCodec::Encode(engine::TextureGenerators::Disc(32, engine::Color::FromRgb(0xE91E63)));
  auto p = server.Player();
  p.files["/files/screen.png"] = std::string(png.begin(), png.end());
  p.files["/files/button.png"] = std::string(png.begin(), png.end());
  server.SetPlayer(p);
  // The test server's address is on loopback and so passes IsDownloadableAddress.
  const std::string base = server.BaseUrl();
  Serve(Answer(R"({"trigger":"after_login"})", R"(,"images":{"screen":")" + base + R"(/files/screen.png","button":")" +
                                                   base + R"(/files/button.png"})"));
  Launch(10);
  promotions->Initialize();
  Refresh();
  auto promo = promotions->Promotion();
  ASSERT_TRUE(promo);
  EXPECT_FALSE(promo->IsAvailable());  // not yet downloaded
  // Refresh ends without waiting for the preload routine, so the files are awaited separately.
  ASSERT_TRUE(StepUntil([&] { return cache->written.size() >= 2; }, 10));  // wall time: real loopback downloads
  EXPECT_EQ(cache->written.size(), 2u);
  EXPECT_TRUE(cache->HasSprite(promo->Properties().Images[1].HashKey));
  EXPECT_TRUE(promo->IsAvailable());

  // Plain http elsewhere (or another scheme) is never fetched: the promotion stays unavailable.
  const std::pair<const char*, bool> addresses[] = {{"https://cdn.example/p.png", true}, {"http://127.0.0.1:8/p.png", true},
                                                    {"http://localhost/p.png", true}, {"http://cdn.example/p.png", false},
                                                    {"ftp://127.0.0.1/p.png", false}, {"file:///etc/passwd", false}};
  // Https passes for a remote host, http needs a loopback host, and another scheme is refused even
  // for loopback.
  for (const auto& [address, allowed] : addresses)
    EXPECT_EQ(PromotionManager::IsDownloadableAddress(address), allowed) << address;
  Serve(Answer(R"({"trigger":"after_login"})", R"(,"images":{"screen":"http://cdn.example/s.png"})"));
  Refresh();
  // Gives the preload routine frames to reach the picture and log the refusal.
  for (int i = 0; i < 20; ++i) Frames(1);
  EXPECT_TRUE(Logged("[PROMO] picture address refused: http://cdn.example/s.png"));
  EXPECT_FALSE(promotions->Promotion()->IsAvailable());
}

}  // namespace
