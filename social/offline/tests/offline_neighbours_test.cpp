// The shell's services on the offline neighbours, bound as a test-only binder would: no
// network, never logged in, ads never ready, no live events, no promotions.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "platform_client/offline/offline_config_client.h"
#include "platform_client/offline/offline_vyx_platform.h"
#include "shell/neighbours/refresh_ads_commands.h"
#include "shell/neighbours/synchronize_backend_async_command.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "shell/services/application_pause_manager.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/services/vyx_service.h"
#include "shell/settings/free_boosts_granting_service.h"
#include "shell/settings/user_settings.h"
#include "social/offline/offline_social_services.h"
#include "telemetry/offline/offline_tracking.h"

namespace {

// Reports each event type as inactive, so that no event can change the boosts counted in the
// tests.
struct NoEvents : IRegularEventsModel {
  void Initialize() override {}
  bool IsEventActive(RegularEventType) const override { return false; }
};

// Stands in for the backend synchronisation: it counts the requests and returns no routine, so a
// test can check that a synchronisation was asked for without one taking place.
struct NoSync : ISynchronizeBackendOperation {
  int runs = 0;
  engine::RoutinePtr Run(bool, TimeoutBehaviourType) override {
    ++runs;
    return nullptr;
  }
};

// Looks for the text anywhere inside a message, over the whole log of the test world. A negative
// check therefore covers all that was logged since the fixture was built, not just the last step.
bool Logged(engine::TestWorld& world, const std::string& text) {
  for (const auto& e : world.log().Entries())
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

// Builds the services and binds them for one test. Members that a test later inspects are kept
// here under their concrete types and bound under their interfaces, so that the test and the
// services under test look at the same object.
struct OfflineNeighboursTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  Injection::Injector injector;
  // Takes the injector by reference, so it has to be declared after it: members are built in
  // declaration order and destroyed in reverse.
  CommandFactory factory{injector};
  std::shared_ptr<OfflineInterstitialAdsService> interstitials = std::make_shared<OfflineInterstitialAdsService>();
  std::shared_ptr<OfflineVideoAdsService> videoAds = std::make_shared<OfflineVideoAdsService>();
  std::shared_ptr<OfflineTracking> tracking = std::make_shared<OfflineTracking>();
  std::shared_ptr<NoSync> sync = std::make_shared<NoSync>();
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<ConfigService> config = std::make_shared<ConfigService>();
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  std::shared_ptr<FreeBoostsGrantingService> freeBoosts = std::make_shared<FreeBoostsGrantingService>();
  std::shared_ptr<ApplicationPauseManager> pause = std::make_shared<ApplicationPauseManager>();

  OfflineNeighboursTest() {
    auto go = engine::GameObject::Create("Application");
    // The runner belongs to the game object and the factory to the fixture, so both are bound by
    // reference and not through a shared pointer as the others are.
    injector.BindReference<Foundation::CoroutineRunner>(*go->AddComponent<Foundation::CoroutineRunner>());
    injector.BindReference<CommandFactory>(factory);
    injector.Bind<IMainPlayer>(player);
    injector.Bind<ITracking>(tracking);
    injector.Bind<IConfigClientFactory>(std::make_shared<OfflineConfigClientFactory>());
    injector.Bind<IRegularEventsModel>(std::make_shared<NoEvents>());
    injector.Bind<IPromotionManager>(std::make_shared<IPromotionManager>());
    injector.Bind<IFacebookManager>(std::make_shared<OfflineFacebookManager>());
    injector.Bind<IVideoAdsService>(videoAds);
    injector.Bind<IVideoAdsManager>(std::make_shared<OfflineVideoAdsManager>());
    injector.Bind<IInterstitialAdsService>(interstitials);
    injector.Bind<LocalNotifications>(std::make_shared<LocalNotifications>());
    injector.Bind<IAPController>(std::make_shared<IAPController>());
    injector.Bind<ISynchronizeBackendOperation>(sync);
    injector.Bind<GameSynchronizationTracker>(std::make_shared<GameSynchronizationTracker>());
    injector.Bind<GameFeatures>(features);
    injector.Bind<ConfigService>(config);
    injector.Bind<UserSettings>(settings);
    injector.Bind<FreeBoostsGrantingService>(freeBoosts);
    injector.Bind<ApplicationPauseManager>(pause);
    // Comes after the last binding, so that the whole set is in place by then.
    injector.PostBindings();
    // These two are set through static functions, outside the injector, and so are not tied to the
    // life of this fixture; the destructor has to clear them.
    VyxService::SetPlatform(std::make_shared<OfflineVyxPlatform>());
    VyxService::SetTracking(tracking);
  }
  // Resets the static platform and tracking, so that the next test does not start with objects
  // from this one.
  ~OfflineNeighboursTest() override {
    VyxService::SetPlatform(nullptr);
    VyxService::SetTracking(nullptr);
  }
};

TEST_F(OfflineNeighboursTest, start_up_services_run_without_a_network) {
  config->Initialize();
  settings->Initialize();
  features->Initialize();
  freeBoosts->Initialize();
  // Authentication is a routine and makes no progress by itself: the runner owns it and StepFrames
  // drives it. Five frames have to be enough for the offline refusal to arrive.
  auto signIn = injector.GetInstance<Foundation::CoroutineRunner>()->StartRoutine(VyxService::Authenticate());
  world.StepFrames(5);
  EXPECT_TRUE(signIn->IsDone());
  EXPECT_TRUE(Logged(world, "VYX authentication failed: "));
  EXPECT_TRUE(tracking->VyxUserId().empty());
  EXPECT_FALSE(Logged(world, "CONFIG :"));  // the fetch waits for a sign-in that never comes

  // Checks the path from the player's setting to the advert service: the consent flag starts false
  // and can become true only through SetGdprConsent.
  settings->SetAdPersonalisation(true);
  EXPECT_TRUE(videoAds->Consent());
  // The ads terms version of the shipped configuration defaults.
  EXPECT_EQ(settings->TailoredAdsAcceptedVersion(), config->GetConfigs().zintu_legal_ads.version);

  player->LevelUpTo(4);  // opens the bomb boost; no live event can run
  // Compares the whole map, so a boost of a second type would fail the test just as a wrong count
  // would.
  EXPECT_EQ(freeBoosts->FreeBoosts(), (std::map<RewardType, int>{{RewardType::Bomb, 3}}));
}

TEST_F(OfflineNeighboursTest, a_resume_refreshes_ads_that_never_become_ready) {
  // False means that the application comes back from a pause, so this call is a resume.
  pause->OnApplicationPause(false);
  // Checked before the second resume, so the count belongs to the first one alone.
  EXPECT_EQ(sync->runs, 1);
  EXPECT_EQ(interstitials->GetInterstitialState(), InterstitialAdState::OfferUnavailable);
  pause->OnApplicationPause(false);
  EXPECT_EQ(interstitials->GetInterstitialState(), InterstitialAdState::OfferUnavailable);
  // The second resume must not be turned away either, although the advert state is the same as
  // after the first.
  EXPECT_FALSE(Logged(world, "NOT refreshing"));
  EXPECT_FALSE(videoAds->IsVideoAdReady());
  // Tracking without a network still has an identifier of its own, unlike the platform user id,
  // which stays empty without a sign-in.
  EXPECT_GT(tracking->Id().size(), 0u);
}

}  // namespace
