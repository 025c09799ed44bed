// The shell's configuration service on the platform client: the defaults at once, the
// authenticated fetch only once the device is signed in, and the fetched state at the
// next start.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "platform_client/config/tests/config_rig.h"
#include "platform_client/config/vyx_config_client.h"
#include "shell/remote_config/config_service.h"

namespace {

// Keeps the tracking id constant and drops events, so the service can be injected without a real
// tracker.
struct FixedTracking : ITracking {
  void Track(const std::string&, const std::map<std::string, std::string>&) override {}
  std::string Id() const override { return "tracking-7"; }
  void SetVyxUserId(const std::string&) override {}
};

// Each test runs the shell's service on the rig's loopback platform and starts signed out, as
// SignIn is left to the test.
class ConfigClientTest : public ::testing::Test, public ConfigRig {
 protected:
  // ConfigRig's constructor has already set the resources root and initialised VYX, which the
  // client factory needs. The bundled document gets version 1, so a later 5 can only have come
  // from a fetch.
  ConfigClientTest() {
    WriteResource("zintu_legal_gdpr.json", R"({"version":1,"termsLink":"https://t","policyLink":"https://p"})");
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    injector.Bind<IConfigClientFactory>(std::make_shared<VyxConfigClientFactory>());
    injector.Bind<ITracking>(std::make_shared<FixedTracking>());
  }
  // Plays one application start: each call builds a new service over the same injector and
  // storage, so a second call sees what the first one persisted. Injection comes before
  // Initialize.
  std::unique_ptr<ConfigService> Start() {
    auto config = std::make_unique<ConfigService>();
    injector.Inject(*config);
    config->Initialize();
    return config;
  }
  // Counts the authenticated fetches alone, since the sign-in is recorded by the same server; each
  // comparison adds 0 or 1.
  std::size_t ConfigRequests() const {
    std::size_t count = 0;
    for (const auto& r : server.Requests()) count += r.path == "/config/v2/auth/patched";
    return count;
  }
  // The real sleep gives the loopback exchange time to progress, while the world step moves game
  // time and the coroutines on.
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      world.Step(0.01);
    }
  }

  // Initialised before the constructor's body runs, which dereferences it for the binding.
  engine::Ref<Foundation::CoroutineRunner> runner =
      engine::GameObject::Create("Application")->AddComponent<Foundation::CoroutineRunner>();
  Injection::Injector injector;
};

TEST_F(ConfigClientTest, TheFetchWaitsForTheSignInAndItsStateServesTheNextStart) {
  platform_testing::ConfigAnswer answer;
  answer.body = R"({"zintu_legal_gdpr":{"version":5,"termsLink":"https://t2","policyLink":"https://p2"},"new":1})";
  server.Endpoints().SetConfigAnswer(answer);

  auto config = Start();
  EXPECT_EQ(config->GetConfigs().zintu_legal_gdpr.version, 1);
  StepFrames(20);
  EXPECT_EQ(ConfigRequests(), 0u);  // not signed in: the wait costs nothing and never ends by itself

  SignIn();
  // The persisted file marks the end of the fetch. The loop gives up after 4000 frames, and the
  // checks below then fail instead of the test hanging.
  for (int i = 0; i < 4000 && !std::filesystem::exists(Loom3D::Paths::ApplicationDataPath() + "/vyx-configs-0.0.json");
       ++i)
    StepFrames(1);
  EXPECT_EQ(ConfigRequests(), 1u);
  EXPECT_EQ(config->GetConfigs().zintu_legal_gdpr.version, 1);  // applies at the next start

  auto next = Start();
  EXPECT_EQ(next->GetConfigs().zintu_legal_gdpr.version, 5);
  EXPECT_EQ(next->GetConfigs().zintu_legal_gdpr.termsLink, "https://t2");
}

TEST_F(ConfigClientTest, AStoredDocumentThatDoesNotFitGivesTheDefaults) {
  // Written with the service's own hashing key and version, so the copy passes as intact and only
  // its content, a text where version needs a number, is at fault.
  PersistentSource(kVersion, nullptr, VyxConfigService::HASHING_KEY())
      .Write({"h", R"({"zintu_legal_gdpr":{"version":"not a number"}})", "-", std::nullopt});
  VyxConfigClient client(std::make_unique<TypedVyxConfigService<Configs>>(sender, "g", "t", kVersion, ""));
  EXPECT_EQ(client.LatestConfig().zintu_legal_gdpr.version, 1);
  // The fallback switches to bundled-only for one read and must put the earlier setting back.
  EXPECT_FALSE(client.Service().BundledOnly());
}

}  // namespace
