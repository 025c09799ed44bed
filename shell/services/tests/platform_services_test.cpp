/*
 * Tests sign-in, the terms object and remote configuration against scripted platform, analytics
 * and configuration clients. VyxService is used through static calls, so the fixture installs its
 * fakes in the constructor and takes them out in the destructor. Routines advance as a test steps
 * the world, which lets it look at the state between frames. The configuration test joins the
 * parts: its fetch has to wait until the fake platform reports a signed-in user.
 */
#include <gtest/gtest.h>

#include "engine/platform/temp_data_root.h"
#include "engine/platform/player_prefs.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "foundation/logging/error_service.h"
#include "shell/remote_config/config_service.h"
#include "shell/services/tests/log_contains.h"
#include "shell/neighbours/testing/fake_terms.h"
#include "shell/services/vyx_service.h"

namespace {

// Signs in after one yield, or throws at that point when failSignIn is set, so callers meet both
// waiting and failure. Authentication throws until signedIn is true, which exposes code that asks
// for the user too early.
struct FakePlatform : IVyxPlatform {
  bool signedIn = false;
  bool failSignIn = false;
  void Init(const std::string&) override {}
  engine::RoutinePtr SignIn(float) override { return Run(this).Share(); }
  // Static with an explicit pointer: the coroutine holds just this raw pointer, so the platform
  // object must outlive the routine.
  static engine::Coroutine Run(FakePlatform* self) {
    co_yield nullptr;
    if (self->failSignIn) throw engine::InvalidOperationException("refused");
    self->signedIn = true;
  }
  bool IsSignedIn() const override { return signedIn; }
  VyxUserContext Authentication() const override {
    if (!signedIn) throw engine::InvalidOperationException("No user is signed in");
    return {"user-7", "device-3"};
  }
};

// Keeps the last user id it was given. The fixed "tid" is the value the configuration test expects
// to find in the client setup.
struct RecordingTracking : ITracking {
  std::string userId;
  void Track(const std::string&, const std::map<std::string, std::string>&) override {}
  std::string Id() const override { return "tid"; }
  void SetVyxUserId(const std::string& id) override { userId = id; }
};

struct PlatformServicesTest : ::testing::Test {
  engine::TempDataRoot dataRoot;
  engine::TestWorld world;
  // Initialised after world, by declaration order, so the game object is created while the test
  // world exists.
  engine::Ref<Foundation::CoroutineRunner> runner =
      engine::GameObject::Create("Application")->AddComponent<Foundation::CoroutineRunner>();
  std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
  std::shared_ptr<RecordingTracking> tracking = std::make_shared<RecordingTracking>();
  std::shared_ptr<SessionErrorService> errors = std::make_shared<SessionErrorService>();

  PlatformServicesTest() {
    ErrorService::SetInstance(errors);
    VyxService::SetPlatform(platform);
    VyxService::SetTracking(tracking);
  }
  // Clears the static hooks, so the next test does not meet this test's fakes.
  ~PlatformServicesTest() override {
    VyxService::SetPlatform(nullptr);
    VyxService::SetTracking(nullptr);
    VyxService::Cleanup();
    ErrorService::SetInstance(nullptr);
  }
};

TEST_F(PlatformServicesTest, a_sign_in_hands_the_user_to_the_error_reporter_and_analytics) {
  auto handle = runner->StartRoutine(VyxService::Authenticate());
  world.StepUntil([&] { return handle->IsDone(); }, 10);
  EXPECT_TRUE(LogContains(world, "authenticating with VYX"));
  EXPECT_TRUE(LogContains(world, "VYX authentication succeeded with user id: user-7"));
  ASSERT_EQ(errors->vyxInfo.size(), 1u);
  // UpdateVyxInfo takes the device id first, so the pair is the reverse of the order in the fake's
  // VyxUserContext.
  EXPECT_EQ(errors->vyxInfo[0], (std::pair<std::string, std::string>{"device-3", "user-7"}));
  EXPECT_EQ(tracking->userId, "user-7");
}

TEST_F(PlatformServicesTest, a_failed_sign_in_only_logs) {
  platform->failSignIn = true;
  auto handle = runner->StartRoutine(VyxService::Authenticate());
  world.StepUntil([&] { return handle->IsDone(); }, 10);
  EXPECT_TRUE(LogContains(world, "VYX authentication failed: "));
  EXPECT_TRUE(LogContains(world, "refused"));
  EXPECT_TRUE(errors->vyxInfo.empty());
  // Without a platform client: the same, at once.
  VyxService::SetPlatform(nullptr);
  handle = runner->StartRoutine(VyxService::Authenticate());
  world.StepUntil([&] { return handle->IsDone(); }, 10);
  EXPECT_TRUE(errors->vyxInfo.empty());
}

TEST_F(PlatformServicesTest, one_terms_object_from_the_installed_factory_until_cleanup) {
  EXPECT_TRUE(VyxService::GetTerms().HasAccepted(0));  // none installed: nothing accepted, nothing kept
  VyxService::GetTerms().OnAccepted(3);
  EXPECT_FALSE(VyxService::GetTerms().HasAccepted(3));

  // Shared by each FakeTerms the factory makes, so an acceptance outlives the object that recorded
  // it. That is how version 3 still counts as accepted after Cleanup.
  auto accepted = std::make_shared<std::int64_t>(0);
  int made = 0;
  VyxService::SetTermsFactory([&, accepted]() -> std::unique_ptr<ITerms> {
    ++made;
    return std::make_unique<FakeTerms>(accepted);
  });
  ITerms& terms = VyxService::GetTerms();
  terms.OnAccepted(3);
  // The same address shows that the first object is kept and not made again for each call.
  EXPECT_EQ(&VyxService::GetTerms(), &terms);
  EXPECT_EQ(made, 1);
  // From here on `terms` may refer to a destroyed object, so the check below calls GetTerms again.
  VyxService::Cleanup();  // the next use makes a new one
  EXPECT_TRUE(VyxService::GetTerms().HasAccepted(3));
  EXPECT_EQ(made, 2);
  // The factory refers to the local `made`, so it must not stay installed after the test returns.
  VyxService::SetTermsFactory(nullptr);
}

// Reports the stored version, 1 until a fetch makes it 2, so a test can tell a configuration that
// is merely stored from one that is applied.
struct ScriptedClient : IConfigClient {
  FakePlatform* platform;
  int fetchResult;
  int fetches = 0;
  std::int64_t storedVersion = 1;
  Configs LatestConfig() const override {
    Configs c;
    c.zintu_legal_gdpr.version = storedVersion;
    return c;
  }
  bool IsSignedIn() const override { return platform->IsSignedIn(); }
  engine::RoutinePtr FetchAuthenticated(float timeout, std::shared_ptr<int> result) override {
    EXPECT_EQ(timeout, 15.f);
    ++fetches;
    *result = fetchResult;
    // Set whatever fetchResult says, so the final version check in the test holds for the failure
    // codes too.
    storedVersion = 2;  // stored for the next start
    // The result is already written, so there is no routine to wait for.
    return nullptr;
  }
};
struct ScriptedFactory : IConfigClientFactory {
  FakePlatform* platform;
  int fetchResult = 0;
  // Does not own the client: Create hands ownership to its caller, so this pointer is valid only
  // while that owner keeps the client.
  ScriptedClient* made = nullptr;
  ConfigClientSetup setup;
  std::unique_ptr<IConfigClient> Create(const ConfigClientSetup& s) override {
    setup = s;
    auto client = std::make_unique<ScriptedClient>();
    client->platform = platform;
    client->fetchResult = fetchResult;
    made = client.get();
    return client;
  }
};

TEST_F(PlatformServicesTest, configuration_is_fetched_after_sign_in_and_applies_next_start) {
  // Each row pairs a fetch result with the text it must produce; 0 expects none, and 7 covers a
  // value without a case of its own.
  const std::pair<int, const char*> results[] = {
      {0, nullptr}, {1, "CONFIG : Unchanged"}, {2, "CONFIG : FAILED TO FETCH CONFIG [1]"}, {7, "CONFIG : Unhandled value: 7"}};
  for (const auto& [result, message] : results) {
    // The platform is shared by all rows, so the sign-in of the previous row has to be undone
    // before the wait can be tested again.
    platform->signedIn = false;
    world.log().Clear();
    auto factory = std::make_shared<ScriptedFactory>();
    factory->platform = platform.get();
    factory->fetchResult = result;
    Injection::Injector injector;
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    injector.Bind<IConfigClientFactory>(factory);
    injector.Bind<ITracking>(tracking);
    ConfigService config;
    injector.Inject(config);
    config.Initialize();
    EXPECT_EQ(factory->setup.trackingId, "tid");
    EXPECT_EQ(config.GetConfigs().zintu_legal_gdpr.version, 1);
    world.StepFrames(3);
    EXPECT_EQ(factory->made->fetches, 0);  // waits for the sign-in
    platform->signedIn = true;
    world.StepFrames(2);
    EXPECT_EQ(factory->made->fetches, 1);
    EXPECT_EQ(config.GetConfigs().zintu_legal_gdpr.version, 1);  // not applied during the run
    if (message) {
      bool reported = false;
      // The text may reach the log or the error reporter, and either counts. The reporter's calls
      // are not cleared between rows, but each row has a different text, so an earlier row cannot
      // satisfy a later one.
      for (const auto& call : errors->calls) reported |= call.find(message) != std::string::npos;
      EXPECT_TRUE(LogContains(world, message) || reported) << message;
    }
    // Applies the stored configuration within this run, which moves the visible version from 1 to
    // 2.
    config.SetVyxConfig();
    EXPECT_EQ(config.GetConfigs().zintu_legal_gdpr.version, 2);
  }
}

}  // namespace
