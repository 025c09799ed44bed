/*
 * Tests session counting, the backend synchronisation time and the reaction to pause and resume.
 * The fixture binds fakes to an injector and injects the pause manager; several fakes write to one
 * shared Journal, so a single list shows the order of calls across services. Time comes from a
 * clock the tests set by hand: the tracker is initialised at `start`, and the distance from there
 * decides whether a new session is due. Pause and resume are driven by calling OnApplicationPause
 * directly.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "foundation/logging/error_service.h"
#include "shell/neighbours/refresh_ads_commands.h"
#include "shell/neighbours/synchronize_backend_async_command.h"
#include "shell/services/application_pause_manager.h"
#include "shell/services/increase_game_session_count_command.h"
#include "shell/services/tests/log_contains.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace {

using namespace std::chrono_literals;

// The fakes hold a raw pointer to this, so it must outlive them; the fixture declares it before
// the injector and the fakes.
struct Journal {
  std::vector<std::string> calls;
};

struct FakeFacebook : IFacebookManager {
  Journal* journal;
  explicit FakeFacebook(Journal* j) : journal(j) {}
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return false; }
  void HandleGiftLink() override { journal->calls.push_back("gift link"); }
};
// With purchasing set, a resume must leave out the session work.
struct FakeStore : IAPController {
  bool purchasing = false;
  bool IsStorePurchasing() const override { return purchasing; }
};
struct FakePromotions : IPromotionManager {
  Journal* journal;
  explicit FakePromotions(Journal* j) : journal(j) {}
  void Initialize() override {}
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger trigger) override {
    journal->calls.push_back("promotion " + std::string(engine::EnumName(trigger)));
  }
};
// Starts as seen, so a test can tell that a new session put the flag back to false.
struct FakeVideoManager : IVideoAdsManager {
  bool seen = true;
  void Initialize() override {}
  bool XpBoostPopupSeen() const override { return seen; }
  void SetXpBoostPopupSeen(bool s) override { seen = s; }
};
struct FakeVideoAds : StubVideoAdsService {
  Journal* journal;
  explicit FakeVideoAds(Journal* j) : journal(j) {}
  void LoadVideoAd() override { journal->calls.push_back("load video"); }
};
struct FakeInterstitials : StubInterstitialAdsService {
  Journal* journal;
  explicit FakeInterstitials(Journal* j) : journal(j) {}
  void LoadInterstitial() override { journal->calls.push_back("load interstitial"); }
};
struct FakeSync : ISynchronizeBackendOperation {
  Journal* journal;
  explicit FakeSync(Journal* j) : journal(j) {}
  engine::RoutinePtr Run(bool login, TimeoutBehaviourType timeout) override {
    // Writes the arguments into the entry: login false with DiscardFromQueue gives "sync
    // DiscardFromQueue", while login true would put "login " before the behaviour's name.
    journal->calls.push_back(std::string("sync ") + (login ? "login " : "") + std::string(engine::EnumName(timeout)));
    return nullptr;
  }
};

struct SessionTest : ::testing::Test {
  engine::TestWorld world;
  Journal journal;
  Injection::Injector injector;
  // Built from the injector, so it has to be declared after it.
  CommandFactory factory{injector};
  // These fakes are kept as members as well as bound, so a test can change their answers or read
  // what they recorded.
  std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
  std::shared_ptr<FakeVideoManager> videoManager = std::make_shared<FakeVideoManager>();
  std::shared_ptr<FakeInterstitials> interstitials = std::make_shared<FakeInterstitials>(&journal);
  std::shared_ptr<GameSynchronizationTracker> tracker = std::make_shared<GameSynchronizationTracker>();
  std::shared_ptr<SessionErrorService> errors = std::make_shared<SessionErrorService>();
  ApplicationPauseManager pause;
  engine::SystemTime start = engine::SystemTime(std::chrono::seconds(1'800'000'000));

  SessionTest() {
    // Has to come before tracker->Initialize(), so that the first session is measured from
    // `start`.
    engine::Clock::SetUtcNow(start);
    ErrorService::SetInstance(errors);
    auto go = engine::GameObject::Create("Application");
    injector.BindReference<Foundation::CoroutineRunner>(*go->AddComponent<Foundation::CoroutineRunner>());
    injector.BindReference<CommandFactory>(factory);
    injector.Bind<IFacebookManager>(std::make_shared<FakeFacebook>(&journal));
    injector.Bind<IAPController>(store);
    injector.Bind<IPromotionManager>(std::make_shared<FakePromotions>(&journal));
    injector.Bind<IVideoAdsManager>(videoManager);
    injector.Bind<IVideoAdsService>(std::make_shared<FakeVideoAds>(&journal));
    injector.Bind<IInterstitialAdsService>(interstitials);
    injector.Bind<ISynchronizeBackendOperation>(std::make_shared<FakeSync>(&journal));
    injector.Bind<GameSynchronizationTracker>(tracker);
    injector.PostBindings();
    tracker->Initialize();
    // Comes last, when the services are bound and the tracker is initialised.
    injector.Inject(pause);
  }
  // Both settings are global and would otherwise reach the next test.
  ~SessionTest() override {
    ErrorService::SetInstance(nullptr);
    engine::Clock::UseSystemClock();
  }
  int SessionStarts() const { return errors->sessionStarts; }
};

TEST_F(SessionTest, a_new_session_counts_from_nine_hundred_seconds_on) {
  auto counter = factory.Get<IncreaseGameSessionCountCommand>();
  // One second short of the limit: 899 >= 900 is false, so the index stays at 1.
  engine::Clock::SetUtcNow(start + 899s);
  counter->Execute();
  EXPECT_EQ(tracker->GameSessionIndex, 1u);
  // Exactly on the limit: 900 >= 900 holds, so the index goes from 1 to 2.
  engine::Clock::SetUtcNow(start + 900s);
  std::vector<std::uint32_t> sent;
  // Added before the counting call, so it receives the signal, which carries the new index and not
  // the old one.
  tracker->GameSessionIncreasedSignal.AddListener([&](std::uint32_t index) { sent.push_back(index); });
  counter->Execute();
  EXPECT_EQ(tracker->GameSessionIndex, 2u);
  EXPECT_EQ(sent, std::vector<std::uint32_t>{2});
  // The new session began now: another 899 s are not enough.
  engine::Clock::SetUtcNow(start + 1799s);
  counter->Execute();
  EXPECT_EQ(tracker->GameSessionIndex, 2u);
}

TEST_F(SessionTest, backend_synchronisation_records_and_sends_its_time) {
  // The time is optional and stays empty until the first synchronisation.
  EXPECT_FALSE(tracker->LatestBackendSynchronizationUTCDateTime);
  std::vector<engine::SystemTime> sent;
  tracker->SynchronizedWithBackendSignal.AddListener([&](engine::SystemTime t) { sent.push_back(t); });
  engine::Clock::SetUtcNow(start + 5s);
  tracker->BackendDidSynchronize();
  // ASSERT and not EXPECT, because the last check dereferences the optional and the test must stop
  // here if it is empty.
  ASSERT_TRUE(tracker->LatestBackendSynchronizationUTCDateTime);
  EXPECT_EQ(sent.size(), 1u);
  // Cast to whole seconds, so the comparison does not depend on the clock's finer resolution.
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(*tracker->LatestBackendSynchronizationUTCDateTime - start), 5s);
}

TEST_F(SessionTest, a_resume_starts_a_session_in_order_and_refreshes_the_interstitial) {
  // 1000 s is past the 900 s limit, so this resume also counts a new session and moves the index
  // from 1 to 2.
  engine::Clock::SetUtcNow(start + 1000s);
  pause.OnApplicationPause(false);
  // Compares the whole list, so a missing, extra or reordered call fails. The last entry comes
  // from the interstitial refresh, which also runs when the session work is left out.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"gift link", "sync DiscardFromQueue", "load video",
                                                      "promotion AfterLogin", "load interstitial"}));
  EXPECT_EQ(tracker->GameSessionIndex, 2u);
  EXPECT_EQ(SessionStarts(), 1);
  EXPECT_FALSE(videoManager->seen);
  EXPECT_TRUE(LogContains(world, "[APP] paused: False"));
  EXPECT_TRUE(LogContains(world, "RefreshInterstitialAdCommand: Refreshing"));
}

TEST_F(SessionTest, a_resume_during_a_store_purchase_only_refreshes_the_interstitial) {
  store->purchasing = true;
  // With an offer already available the refresh command still runs, but it logs its state and
  // loads nothing.
  interstitials->state = InterstitialAdState::OfferAvailable;
  engine::Clock::SetUtcNow(start + 1000s);
  pause.OnApplicationPause(false);
  // Empty for two reasons: the purchase holds back the session steps, and the available offer
  // holds back the interstitial load.
  EXPECT_TRUE(journal.calls.empty());
  // The clock stands at the same 1000 s as in the previous test, so it is the purchase that keeps
  // the index at 1.
  EXPECT_EQ(tracker->GameSessionIndex, 1u);
  EXPECT_EQ(SessionStarts(), 0);
  EXPECT_TRUE(LogContains(world, "RefreshInterstitialAdCommand: NOT refreshing; state=OfferAvailable"));
}

TEST_F(SessionTest, a_pause_only_logs) {
  pause.OnApplicationPause(true);
  // None of the journalling fakes is called on the way into a pause; the work belongs to the
  // resume.
  EXPECT_TRUE(journal.calls.empty());
  EXPECT_TRUE(LogContains(world, "[APP] paused: True"));
}

}  // namespace
