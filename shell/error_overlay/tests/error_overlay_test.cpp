// The error overlay (accumulated texts, cap, production form, continue and restart) and
// the soft restart it runs.
#include <filesystem>
#include <fstream>

#include "engine/core/find_objects.h"
#include "engine/core/resources.h"
#include "engine/tween/tweens.h"
#include "shell/environment/vyx_environment.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/modals/modal_background_root.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "shell/startup/application_restarter.h"
#include "shell/startup/start_root.h"
#include "shell/utilities/version.h"
#include "shell/startup/tests/start_up_fixture.h"

namespace startup_testing {
namespace {

namespace fs = std::filesystem;

// Counts Reset calls without calling the base, so the restart test can assert that each kept
// service is reset exactly once.
struct CountingTracking : TrackingService {
  int resets = 0;
  void Reset() override { ++resets; }
};
struct CountingIap : IAPController {
  int resets = 0;
  void Reset() override { ++resets; }
};
struct CountingLives : LifeRefillManager {
  int resets = 0;
  void Reset() override { ++resets; }
};

// The shipped resources with the build environment set.
struct OverlayTest : StartUpTest {
  // Built on the fixture's dataRoot, which exists by now because base classes are constructed
  // before members.
  fs::path resources = fs::path(dataRoot.Path()) / "resources";

  // The overlay's text and loading flag are static and outlive a test, so they are cleared before
  // the screen is registered.
  OverlayTest() {
    ErrorOverlay::ResetForTests();
    RegisterErrorOverlayScreen();
    // Read before SetRoot replaces it, as the links below must point at the shipped folders.
    const fs::path shipped = engine::Resources::root();
    fs::create_directories(resources);
    // Only these two folders are linked into a root of the test's own, so the environment file can
    // be written there without touching the shipped resources.
    for (const char* folder : {"Localization", "Settings"}) fs::create_directory_symlink(shipped / folder, resources / folder);
    engine::Resources::SetRoot(resources);
    Environment("DEVELOPMENT");
  }
  // Clears the static state once more, so the next test in this process does not start with this
  // one's exceptions or environment.
  ~OverlayTest() override {
    ErrorOverlay::ResetForTests();
    VyxEnvironment::ResetForTests();
  }
  void Environment(const std::string& name) {
    // The temporary stream closes at the end of this statement, so the whole name is on disk
    // before the reset below. Opening it truncates the file, so a second call replaces the earlier
    // name.
    std::ofstream(resources / "VyxEnvironment.txt", std::ios::binary) << name;
    VyxEnvironment::ResetForTests();
  }
  static VXParsedException Entry(const std::string& message) { return {"System.InvalidOperationException", message, "at Somewhere()"}; }
  // The text expected for one Entry: class, message and stack with a blank line between them, then
  // the separator. Because every entry ends in the separator, the text of several is their plain
  // concatenation. Class and stack must stay the same as in Entry.
  static std::string Text(const std::string& message) {
    return std::string("System.InvalidOperationException\n\n") + message + "\n\nat Somewhere()" + ErrorOverlay::Separator;
  }
};

// Two reports arrive with no frame between them, so the second finds the overlay still loading. It
// must add its text to the one already waiting and not bring up another overlay.
TEST_F(OverlayTest, exceptions_accumulate_in_arrival_order_on_one_overlay) {
  ErrorOverlay::ShowException(Entry("first"));
  ErrorOverlay::ShowException(Entry("second"));  // while the first overlay is loading
  world.StepFrames(2);
  EXPECT_EQ(engine::FindObjectsOfType<ErrorOverlay>(true).size(), 1u);
  auto overlay = ErrorOverlay::Instance();
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(ErrorOverlay::IsLoading());
  EXPECT_EQ(overlay->ExceptionLabel->text, Text("first") + Text("second"));
  EXPECT_EQ(overlay->VersionNumber->text, "Version: " + Versioning::Version::Load().ToString());
  EXPECT_EQ(overlay->UserIDLabel->text, "");  // nobody signed in
  EXPECT_EQ(overlay->DismissButtonText->text, L::Format("button_restart"));
  EXPECT_TRUE(overlay->ContinueButton->gameObject().activeInHierarchy());
}

// The class name and its blank line take 32 + 2 = 34 characters, so 9,966 of the 12,000 x's fit
// below the cap of 10,000. The stack trace and the separator are cut off.
TEST_F(OverlayTest, a_long_text_is_cut_to_its_first_ten_thousand_characters) {
  ErrorOverlay::ShowException(Entry(std::string(12000, 'x')));
  world.StepFrames(2);
  auto overlay = ErrorOverlay::Instance();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->DisplayedText().size(), ErrorOverlay::MAX_LENGTH);
  EXPECT_EQ(overlay->ExceptionLabel->text, Text(std::string(12000, 'x')).substr(0, ErrorOverlay::MAX_LENGTH));
}

TEST_F(OverlayTest, production_shows_only_version_user_and_restart) {
  // Has to come before the exception is shown, because the fixture starts in DEVELOPMENT.
  Environment("PRODUCTION");
  ErrorOverlay::ShowException(Entry("secret"));
  world.StepFrames(2);
  auto overlay = ErrorOverlay::Instance();
  ASSERT_TRUE(overlay);
  // In production the text is not even stored, which is more than hiding the panel.
  EXPECT_TRUE(ErrorOverlay::LastExceptionText().empty());
  EXPECT_FALSE(overlay->ExceptionPanel->activeInHierarchy());
  EXPECT_FALSE(overlay->ContinueButton->gameObject().activeInHierarchy());
  EXPECT_TRUE(overlay->DismissButton->gameObject().activeInHierarchy());
  EXPECT_EQ(overlay->VersionNumber->text, "Version: " + Versioning::Version::Load().ToString());
}

TEST_F(OverlayTest, continue_clears_the_text_and_a_new_exception_brings_only_itself_back) {
  ErrorOverlay::ShowException(Entry("old"));
  world.StepFrames(2);
  ErrorOverlay::Instance()->ContinueButton->Press();
  // The overlay is gone only after some frames, so they are stepped before looking for it.
  world.StepFrames(2);
  EXPECT_FALSE(ErrorOverlay::Instance());
  EXPECT_TRUE(ErrorOverlay::LastExceptionText().empty());
  EXPECT_EQ(applicationLoads, 0);  // the game goes on as it was
  ErrorOverlay::ShowException(Entry("new"));
  world.StepFrames(2);
  ASSERT_TRUE(ErrorOverlay::Instance());
  // An exact match: had Continue left the old text behind, it would stand in front of the new one.
  EXPECT_EQ(ErrorOverlay::Instance()->ExceptionLabel->text, Text("new"));
}

// Builds up everything a restart has to deal with (kept services, a persistent application object,
// a modal background, cached terms, a running tween), presses the restart button and then checks
// each of them.
TEST_F(OverlayTest, restart_resets_the_kept_services_tears_down_the_application_and_loads_it_once_again) {
  auto holderObject = engine::GameObject::Create("DontEverDestroyServices");
  auto holder = holderObject->AddComponent<DontEverDestroyServices>();
  auto tracking = std::make_shared<CountingTracking>();
  auto iap = std::make_shared<CountingIap>();
  auto lives = std::make_shared<CountingLives>();
  holder->trackingService = tracking;
  holder->iapController = iap;
  holder->LifeRefillManager = lives;
  auto application = engine::GameObject::Create("Application");
  // Marked to survive scene loads, so its absence at the end shows that the restart destroyed it
  // itself.
  engine::Object::DontDestroyOnLoad(application.Get());
  application->AddComponent<StartRoot>();
  auto background = runner->StartRoutine(modals->LoadModalBackground());
  world.StepUntil([&] { return background->IsDone(); }, 30);
  ASSERT_TRUE(modals->modalBackgroundRoot());
  SplashScreen::Dismiss();  // the launch splash had faded before
  int termsMade = 0;
  // The factory counts into a local variable, so it is taken out again below before the test
  // returns.
  VyxService::SetTermsFactory([&termsMade]() -> std::unique_ptr<ITerms> {
    ++termsMade;
    return std::make_unique<NeutralTerms>();
  });
  // Makes the first terms object; the count reaches 2 later only if the restart dropped this one.
  VyxService::GetTerms();
  bool completed = false;
  auto target = engine::GameObject::Create("Tweened");
  // Still in flight when the restart comes. The flag would turn true if the restart finished
  // tweens instead of killing them.
  engine::tweens::Move(target->transform(), engine::Vector3(5.f, 0.f, 0.f), 1.f).OnComplete([&] { completed = true; });

  ErrorOverlay::ShowException(Entry("boom"));
  world.StepFrames(2);
  ErrorOverlay::Instance()->DismissButton->Press();
  // No frame is stepped after the press, so the text, the registered scene types and the terms
  // must be cleared within the press itself.
  EXPECT_TRUE(ErrorOverlay::LastExceptionText().empty());
  EXPECT_TRUE(SceneRoot::GetRegisteredTypes().empty());
  VyxService::GetTerms();
  EXPECT_EQ(termsMade, 2);  // a fresh terms object
  VyxService::SetTermsFactory(nullptr);
  EXPECT_TRUE(world.StepUntil([&] { return applicationLoads == 1; }, 30));
  // Extra frames give a second load the chance to show up; the count must stay at 1.
  world.StepFrames(3);
  EXPECT_EQ(applicationLoads, 1);
  EXPECT_EQ(tracking->resets, 1);
  EXPECT_EQ(iap->resets, 1);
  EXPECT_EQ(lives->resets, 1);
  EXPECT_FALSE(engine::FindObjectOfType<StartRoot>(true));
  EXPECT_FALSE(engine::FindObjectOfType<ModalBackgroundRoot>(true));
  EXPECT_FALSE(ErrorOverlay::Instance());
  EXPECT_FALSE(engine::FindObjectOfType<ApplicationRestarter>(true));
  EXPECT_FALSE(engine::FindObjectOfType<SplashScreen>(true));  // no second splash
  EXPECT_TRUE(DontEverDestroyServices::FindInstance());        // the holder stays
  EXPECT_FALSE(completed);                                     // tweens killed, not completed
  EXPECT_TRUE(Logged(world, "ApplicationController::Reset"));
}

}  // namespace
}  // namespace startup_testing
