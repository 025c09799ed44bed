// The three initialisation stages: their order, the only two waits (the social layer and
// the modal background), and the full synchronisation started online only.
#include <algorithm>

#include "engine/core/coroutine.h"
#include "engine/platform/network_reachability.h"
#include "foundation/network/network_state_change_manager.h"
#include "shell/neighbours/synchronize_backend_async_command.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/services/backend_sync_updates.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/settings/free_boosts_granting_service.h"
#include "shell/settings/game_features.h"
#include "shell/settings/user_settings.h"
#include "shell/startup/initialize_subsystems_async_command.h"
#include "shell/startup/tests/start_up_fixture.h"
#include "shell/neighbours/testing/stub_ads_services.h"

namespace startup_testing {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Records its Initialize in the journal under its name.
template <class Base>
struct Rec : Base {
  // One journal is shared by the recorders of a test, so the position of a name in it is the order
  // of the calls across services.
  Journal journal;
  std::string name;
  // The override makes this compile only for a Base with a virtual void Initialize(); a service
  // started in another way needs a recorder of its own, such as RecTracking.
  void Initialize() override { journal->push_back(name); }
};

// The recorders from here on inherit the journalling from Rec and answer the rest of their
// interface with fixed values, so that they can be created.
struct RecBackend : Rec<IBackend> {
  std::string GetDeviceId() override { return "d"; }
  std::string GetUserId() override { return "u"; }
};
struct RecMissions : Rec<IMissionsManager> {
  // Kept as a member because ProgressTracker returns a reference, which must stay valid as long as
  // the service does.
  MissionProgressTracker tracker;
  bool IsFeatureUnlocked() const override { return false; }
  bool IsSpecialLevelUnlocked() const override { return false; }
  int Points() const override { return 0; }
  MissionProgressTracker& ProgressTracker() override { return tracker; }
};
struct RecBoosts : Rec<IBoostConfigurations> {
  // Every boost type gets this same configuration; it is a member since the operator returns a
  // reference to it.
  BoostConfiguration config;
  const BoostConfiguration& operator[](BoostBaseType) const override { return config; }
};
struct RecEvents : Rec<IRegularEventsModel> {
  bool IsEventActive(RegularEventType) const override { return false; }
};
struct RecPending : Rec<IPendingNotifications> {
  bool CanDisplayNotifications() const override { return false; }
  std::shared_ptr<engine::RoutineHandle> DisplayNotifications() override { return nullptr; }
};
// The stub supplies the remaining methods, so nothing has to be added here.
struct RecVideo : Rec<StubVideoAdsService> {};
struct RecSupport : Rec<IHelpshiftService> {
  void ShowFAQ(IHelpshiftServiceMetaDataProvider&) override {}
  void ShowSingleFAQ(const std::string&, IHelpshiftServiceMetaDataProvider&) override {}
  int GetNotificationCount() const override { return 0; }
};
struct RecAchievements : Rec<IAchievementManager> {
  // Both signals live in the recorder, as the accessors hand out references that listeners may
  // subscribe to. Nothing here fires them.
  Signal<bool> authenticated;
  Signal<bool, Achievement::Type> answered;
  Signal<bool>& AuthenticateSignal() override { return authenticated; }
  Signal<bool, Achievement::Type>& AchievementUnlockedSignal() override { return answered; }
  void Authenticate() override {}
  bool IsAuthenticated() const override { return false; }
  void ShowNativeAchievementUi() override {}
  bool IsNativeUiAvaiable() const override { return false; }
  void UnlockAchievement(Achievement::Type) override {}
  void IncrementAchievement(Achievement::Type, std::int32_t) override {}
};
struct RecPromotions : Rec<IPromotionManager> {
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger) override {}
};
struct RecExperience : Rec<IExperienceCalculator> {
  float CalculateLevelProgressPercentage(std::int64_t) const override { return 0.f; }
};
struct RecAdsManager : Rec<IVideoAdsManager> {
  bool XpBoostPopupSeen() const override { return false; }
  void SetXpBoostPopupSeen(bool) override {}
};
struct RecAttribution : Rec<IAdjustService> {
  void Track(const std::string&) override {}
  void TrackPurchase(double, const std::string&) override {}
};
// Stands apart from Rec because the call of interest is OnApplicationReady and not Initialize. The
// entry is a fixed text, so there is no name to set.
struct RecTracking : TrackingService {
  Journal journal;
  void OnApplicationReady() override { journal->push_back("TrackingService.OnApplicationReady"); }
};
// Counts the synchronisations and checks their arguments at the call: no social part, and a
// request that is discarded from the queue on a timeout.
struct CountingSync : ISynchronizeBackendOperation {
  int runs = 0;
  engine::RoutinePtr Run(bool social, TimeoutBehaviourType timeout) override {
    EXPECT_FALSE(social);
    EXPECT_EQ(timeout, TimeoutBehaviourType::DiscardFromQueue);
    ++runs;
    return Forever().Share();  // never ends: the start-up must not wait for it
  }
  static engine::Coroutine Forever() {
    // Yields once per frame without end. A start-up that waited for this routine would not be done
    // within the frames the online test allows.
    for (;;) co_yield nullptr;
  }
};
// The social layer's initialisation takes a few frames.
struct SlowFacebook : RecordingFacebook {
  Journal journal;
  // The test steps exactly this many frames, so the two stay in line when the number changes.
  int frames = 5;
  engine::RoutinePtr Initialize() override { return Wait(journal, frames).Share(); }
  // The journal is taken by value, so the coroutine frame holds its own share of it across the
  // yields. The entry is written after the last yield and thus marks the end of the
  // initialisation, not its start.
  static engine::Coroutine Wait(Journal journal, int frames) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    journal->push_back("IFacebookManager.Initialize ended");
  }
};

// Adds to StartUpTest the services of the three stages. Most are recorders, so a whole stage can
// be checked by comparing the journal with a list of names.
struct StagesTest : StartUpTest {
  Journal journal = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<CountingSync> sync = std::make_shared<CountingSync>();
  std::shared_ptr<SlowFacebook> slowFacebook = std::make_shared<SlowFacebook>();

  // R has to derive from T and be default-constructible. The default Rec<T> does for services with
  // no other method to implement; the rest pass their own recorder. The name is what lands in the
  // journal and need not match the type, as with "Cooldowns" for CooldownsStore.
  template <class T, class R = Rec<T>>
  void BindRec(const std::string& name) {
    auto rec = std::make_shared<R>();
    rec->journal = journal;
    rec->name = name;
    context.Injector.Bind<T>(rec);
  }

  // The base constructor has already run, with its own bindings and PostBindings. This one binds
  // the further services and then calls PostBindings again for them.
  StagesTest() {
    slowFacebook->journal = journal;
    auto& in = context.Injector;
    // Takes the key over from the plain recorder bound by the base. The player still asks that
    // first one about the login.
    in.Bind<IFacebookManager>(slowFacebook);
    BindRec<IBackend, RecBackend>("IBackend");
    BindRec<CooldownsStore>("Cooldowns");
    BindRec<PaymentTrackingCalls>("PaymentTrackingCalls");
    // Bound as a plain object, like several services below. These write nothing to the journal, so
    // the order checks say nothing about when they are initialised.
    in.Bind<UserSettings>(std::make_shared<UserSettings>());
    BindRec<IMissionsManager, RecMissions>("IMissionsManager");
    BindRec<IBoostConfigurations, RecBoosts>("IBoostConfigurations");
    BindRec<ViewModelController>("ViewModelController");
    BindRec<WeeklyTournamentModel>("WeeklyTournamentModel");
    BindRec<GlobalTournamentModel>("GlobalTournamentModel");
    BindRec<TeamBattleConfiguration>("TeamBattleConfiguration");
    BindRec<TeamBattleModel>("TeamBattleModel");
    BindRec<IRegularEventsModel, RecEvents>("IRegularEventsModel");
    BindRec<IAPController>("IAPController");
    BindRec<IPendingNotifications, RecPending>("IPendingNotifications");
    BindRec<TeamBattleCharmUpgradeAnimations>("TeamBattleCharmUpgradeAnimations");
    BindRec<IVideoAdsService, RecVideo>("IVideoAdsService");
    BindRec<IHelpshiftService, RecSupport>("IHelpshiftService");
    in.Bind<TournamentNavigation>(std::make_shared<TournamentNavigation>());
    BindRec<IAchievementManager, RecAchievements>("IAchievementManager");
    BindRec<IPromotionManager, RecPromotions>("IPromotionManager");
    BindRec<IOfferManager>("IOfferManager");
    BindRec<TournamentTracking>("TournamentTracking");
    BindRec<IExperienceCalculator, RecExperience>("IExperienceCalculator");
    in.Bind<GameFeatures>(std::make_shared<GameFeatures>());
    in.Bind<IFreeBoostsGrantingService>(std::make_shared<FreeBoostsGrantingService>());
    auto tracking = std::make_shared<RecTracking>();
    tracking->journal = journal;
    in.Bind<TrackingService>(tracking);
    BindRec<LifeRefillManager>("LifeRefillManager");
    in.Bind<NetworkStateChangeManager>(std::make_shared<NetworkStateChangeManager>());
    in.Bind<GameSynchronizationTracker>(std::make_shared<GameSynchronizationTracker>());
    in.Bind<BackendSyncUpdates>(std::make_shared<BackendSyncUpdates>());
    BindRec<DailyLocalNotification>("DailyLocalNotification");
    BindRec<IAdjustService, RecAttribution>("IAdjustService");
    BindRec<IVideoAdsManager, RecAdsManager>("IVideoAdsManager");
    // The key is bound to an empty pointer, so no interstitial service stands behind it in these
    // tests.
    in.Bind<IInterstitialAdsService>(std::shared_ptr<IInterstitialAdsService>());
    in.Bind<LocalNotifications>(std::make_shared<LocalNotifications>());
    in.Bind<ISynchronizeBackendOperation>(sync);
    in.Bind<WeeklyTournamentModel>(std::make_shared<WeeklyTournamentModel>());
    BindRec<WeeklyTournamentModel>("WeeklyTournamentModel");
    in.PostBindings();
  }

  std::size_t At(const std::string& name) {
    return static_cast<std::size_t>(std::find(journal->begin(), journal->end(), name) - journal->begin());
  }
};

// Comparing whole lists checks the order and also that no recorded service is initialised twice,
// left out or started in the wrong stage.
TEST_F(StagesTest, stages_run_in_order_and_wait_only_for_the_social_layer_and_the_modal_background) {
  engine::ScopedReachabilitySource offline(
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable));
  auto run = runner->StartRoutine(factory->Get<InitializeSubsystemsAsyncCommand>()->Run());
  EXPECT_TRUE(journal->empty());  // stage 2 waits for the social layer
  // With frames at 5 the social layer yields five times, and the fifth step takes it past the last
  // yield. The whole of stage 2 is expected in that same step, so a further wait inside it would
  // fail the comparison below.
  world.StepFrames(slowFacebook->frames);
  const std::vector<std::string> stage2 = {"IFacebookManager.Initialize ended", "IBackend", "Cooldowns",
                                           "PaymentTrackingCalls", "IMissionsManager", "IBoostConfigurations",
                                           "ViewModelController", "WeeklyTournamentModel", "GlobalTournamentModel",
                                           "TeamBattleConfiguration", "TeamBattleModel", "IRegularEventsModel",
                                           "IAPController"};
  EXPECT_EQ(*journal, stage2);
  EXPECT_TRUE(run->IsRunning());  // the modal background is loading
  EXPECT_TRUE(world.StepUntil([&] { return run->IsDone(); }, 30));
  // Stage 3 comes after the modal background, so its root must exist once the run is done.
  EXPECT_TRUE(modals->modalBackgroundRoot());
  const std::vector<std::string> stage3 = {"IPendingNotifications", "TeamBattleCharmUpgradeAnimations",
                                           "IVideoAdsService", "IHelpshiftService", "IAchievementManager",
                                           "IPromotionManager", "IOfferManager", "TournamentTracking",
                                           "IExperienceCalculator", "TrackingService.OnApplicationReady",
                                           "LifeRefillManager", "DailyLocalNotification", "IAdjustService",
                                           "IVideoAdsManager"};
  // Skips the 13 entries of stage 2, already compared above, and compares the remaining 14.
  EXPECT_EQ(std::vector<std::string>(journal->begin() + static_cast<long>(stage2.size()), journal->end()), stage3);
  EXPECT_EQ(sync->runs, 0);  // offline: no synchronisation
}

TEST_F(StagesTest, online_the_full_synchronisation_starts_without_being_waited_for) {
  engine::ScopedReachabilitySource online(std::make_shared<engine::FakeReachabilitySource>());
  auto run = runner->StartRoutine(factory->Get<InitializeSubsystemsAsyncCommand>()->Run());
  // The run ends although the synchronisation it started does not, which shows that it was started
  // and left alone.
  EXPECT_TRUE(world.StepUntil([&] { return run->IsDone(); }, 60));
  EXPECT_EQ(sync->runs, 1);
  EXPECT_EQ(journal->back(), "IVideoAdsManager");  // the ads manager after the sync start
}

}  // namespace
}  // namespace startup_testing
