/*
 * Builds the surroundings in which a start-up command can run for real while its neighbours are
 * doubles. The StartUpTest constructor registers the screens, installs the process-wide hooks,
 * creates the runner and the input blocker, binds the services and closes with PostBindings. A
 * test then scripts the doubles through their public fields, starts a command through the factory
 * and the runner, steps the world and reads what was recorded. Fixture and injector share the
 * doubles by pointer, so a change made between frames reaches the running command. The
 * configuration service stays uninitialised until a test calls StartConfig.
 */
#pragma once
// A world with the services the first-screen decision and its screens are injected from:
// a fake player, update checker and social layer, the remote configuration on a scripted
// client, the modal stack with its background, recording first-screen operations and URL
// opener, and a stand-in "Application" scene that counts its loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/platform_actions.h"
#include "engine/platform/temp_data_root.h"
#include "engine/ui/ui_builder.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "shell/neighbours/testing/fake_terms.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/remote_config/config_service.h"
#include "shell/remote_config/i_config_client.h"
#include "shell/screens/shell_screens.h"
#include "shell/services/ab_testing_service.h"
#include "shell/services/update_checker.h"
#include "shell/services/vyx_service.h"
#include "shell/splash/splash_screen.h"
#include "shell/update/force_update_root.h"
#include "shell/welcome/welcome_root.h"

namespace startup_testing {

// LatestConfig copies what configs points to, so the pointer must be set before the first call;
// ScriptedConfigFactory does that in Create.
struct ScriptedConfigClient : IConfigClient {
  std::shared_ptr<Configs> configs;
  Configs LatestConfig() const override { return *configs; }
  bool IsSignedIn() const override { return false; }
  engine::RoutinePtr FetchAuthenticated(float, std::shared_ptr<int>) override { return nullptr; }
};

// The clients share the factory's Configs object, so a change made after Create still shows in a
// client's next LatestConfig.
struct ScriptedConfigFactory : IConfigClientFactory {
  std::shared_ptr<Configs> configs = std::make_shared<Configs>();
  std::unique_ptr<IConfigClient> Create(const ConfigClientSetup&) override {
    auto client = std::make_unique<ScriptedConfigClient>();
    client->configs = configs;
    return client;
  }
};

struct RecordingFacebook : IFacebookManager {
  bool loggedIn = false;
  int giftLinks = 0;
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return loggedIn; }
  void HandleGiftLink() override { ++giftLinks; }
};

struct RecordingFunnel : IFunnelTracking {
  // Feature names and the two intro markers share one list in the order of the calls. Tutorial
  // taps are left out, so they cannot disturb a comparison of the whole list.
  std::vector<std::string> steps;
  void Initialize() override {}
  void TrackFeatureOpened(const std::string& name) override { steps.push_back(name); }
  void TrackIntroIngameTutorialTap(int) override {}
  void TrackIntroLogin() override { steps.push_back("intro_loginfacebook"); }
  void TrackIntroWelcomeScreen() override { steps.push_back("intro_welcomescreen"); }
};

struct RecordingMainScreen : ILoadMainScreenOperation {
  std::vector<bool> runs;
  engine::RoutinePtr Run(bool openTournaments) override {
    // Recorded when Run is called, so a test sees the request without stepping a routine.
    runs.push_back(openTournaments);
    return nullptr;
  }
};

struct RecordingTutorialRound : ILoadWelcomeTutorialOperation {
  int runs = 0;
  engine::RoutinePtr Run() override {
    ++runs;
    return nullptr;
  }
};


struct ScriptedLoginProcess : IFacebookLoginProcessOperation {
  bool succeed = false;
  int runs = 0;
  // Writes the outcome on each run, a failure included, so the caller's flag must not be null and
  // keeps no value from an earlier attempt.
  engine::RoutinePtr Run(TimeoutBehaviourType, std::shared_ptr<bool> successful) override {
    ++runs;
    *successful = succeed;
    return nullptr;
  }
};

struct RecordingActions : engine::PlatformActions {
  std::vector<std::string> opened;
  // Reports success without opening anything; the list keeps the order and the repeats.
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void MoveToBackground() override {}
};

// Matches part of a message and looks through the whole log, so a test that runs several cases has
// to clear the log between them.
inline bool Logged(engine::TestWorld& world, const std::string& text) {
  for (const auto& e : world.log().Entries())
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

// Welcome wanted at level 1 unless logged in to the social network, as the player model says.
struct TestPlayer : FakeMainPlayer {
  // Not owned; the fixture holds the manager. Null counts as not logged in, so the level alone
  // decides then.
  const IFacebookManager* facebook = nullptr;
  // Level 1 without a login gives true; level 1 with a login, or level 5, gives false.
  bool ShouldShowInitialWelcomeScreen() const override { return level <= 1 && !(facebook && facebook->IsLoggedIn()); }
};

// Members are created in this order and destroyed in reverse: the data directory comes before the
// world, and the context before the factory that takes its injector.
struct StartUpTest : ::testing::Test {
  engine::TempDataRoot dataRoot;
  engine::TestWorld world;
  Injection::Context context;
  std::shared_ptr<CommandFactory> factory = std::make_shared<CommandFactory>(context.Injector);
  engine::Ref<Foundation::CoroutineRunner> runner;
  engine::Ref<BlockInputEngine> blocker;
  std::shared_ptr<TestPlayer> player = std::make_shared<TestPlayer>();
  std::shared_ptr<UpdateChecker> updateChecker = std::make_shared<UpdateChecker>();
  std::shared_ptr<RecordingFacebook> facebook = std::make_shared<RecordingFacebook>();
  std::shared_ptr<RecordingFunnel> funnel = std::make_shared<RecordingFunnel>();
  std::shared_ptr<RecordingMainScreen> mainScreen = std::make_shared<RecordingMainScreen>();
  std::shared_ptr<RecordingTutorialRound> tutorialRound = std::make_shared<RecordingTutorialRound>();
  std::shared_ptr<ScriptedLoginProcess> login = std::make_shared<ScriptedLoginProcess>();
  std::shared_ptr<ScriptedConfigFactory> configFactory = std::make_shared<ScriptedConfigFactory>();
  std::shared_ptr<ConfigService> config = std::make_shared<ConfigService>();
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();
  std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>();
  std::shared_ptr<engine::PlatformActions> previousActions;
  int applicationLoads = 0;
  // Kept outside the terms service and handed to its factory, so that an accepted version can
  // outlast VyxService::Cleanup.
  std::shared_ptr<std::int64_t> acceptedTerms = std::make_shared<std::int64_t>(0);

  StartUpTest() {
    LocalizationService::Instance().Initialize();
    SplashScreen::ResetForTests();
    // The player asks the same object that is bound as IFacebookManager, so setting loggedIn
    // changes both views at once.
    player->facebook = facebook.get();
    RegisterShellScreens();
    RegisterForceUpdateScreen();
    RegisterWelcomeScreen();
    RegisterConsentPopupScreens();
    VyxService::SetTermsFactory(FakeTerms::Factory(acceptedTerms));
    // Stands in for the real start scene: a restart loads it, and the count lets a test see that.
    engine::SceneManager::RegisterScene("Application", [this](engine::Scene) { ++applicationLoads; });
    // The earlier actions are kept so that the destructor can put them back.
    previousActions = engine::Platform::SetActions(actions);
    auto app = engine::GameObject::Create("Services");
    // Runner and blocker must outlive scene loads, or a decision could not be followed to its end
    // after a restart has loaded "Application".
    engine::Object::DontDestroyOnLoad(app.Get());
    runner = app->AddComponent<Foundation::CoroutineRunner>();
    blocker = app->AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("InputBlocker");
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;
    auto& in = context.Injector;
    // Bound by reference because the component belongs to its game object and not to the injector.
    in.BindReference<Foundation::CoroutineRunner>(*runner.Get());
    in.Bind<CommandFactory>(factory);
    in.BindReference<IBlockInputEngine>(*blocker.Get());
    in.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    in.Bind<ModalSceneManager>(modals);
    in.Bind<IMainPlayer>(player);
    in.Bind<UpdateChecker>(updateChecker);
    in.Bind<IFacebookManager>(facebook);
    in.Bind<IFunnelTracking>(funnel);
    in.Bind<AbTestingService>(std::make_shared<AbTestingService>());
    in.Bind<ILoadMainScreenOperation>(mainScreen);
    in.Bind<ILoadWelcomeTutorialOperation>(tutorialRound);
    in.Bind<IFacebookLoginProcessOperation>(login);
    in.Bind<IConfigClientFactory>(configFactory);
    in.Bind<ITracking>(std::shared_ptr<ITracking>());
    in.Bind<ConfigService>(config);
    // Comes after the last binding, so that services depending on one another can find their
    // partners.
    in.PostBindings();
  }
  // Actions and terms factory are process-wide and would otherwise leak into the next test.
  ~StartUpTest() override {
    engine::Platform::SetActions(previousActions);
    VyxService::SetTermsFactory(nullptr);
  }

  // The consent configuration the next ConfigService reads (version 0: nothing to accept).
  void ConsentVersion(std::int64_t version) {
    // Changes the shared Configs object, so it has to be called before StartConfig. The title "T"
    // is what the consent test looks for.
    configFactory->configs->zintu_legal_gdpr.version = version;
    configFactory->configs->zintu_legal_gdpr.localizationJsons["en"] = R"({"title":"T","body":"B"})";
  }
  void StartConfig() {
    config->Initialize();
  }
  template <class T>
  engine::Ref<T> Root() {
    // Gives an empty reference while no such screen is open, which tests use to check that one is
    // absent.
    return SceneRoot::GetInstance<T>();
  }
  bool SceneLoaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name).IsValid(); }
};

}  // namespace startup_testing
