#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/device/device_id.h"
#include "foundation/injection/context.h"
#include "sdk/attribution/attribution_sdk.h"
#include "shell/environment/vyx_environment.h"
#include "telemetry/attribution/adjust_service.h"

namespace {

TEST(AdjustService, starts_once_with_the_device_id_and_reports_logins_and_revenue) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  sdk::Attribution::Reset();
  struct Social : IFacebookIntegrationService {
    ::LoginState LoginState() const override { return ::LoginState::LoggedOut; }
    // Signals completion at once, so the login event is already recorded when Login returns.
    void Login() override { LoginCompleteSignal.Dispatch(); }
    void Logout() override {}
  };
  auto social = std::make_shared<Social>();
  Injection::Context context;
  auto adjust = std::make_shared<AdjustService>();
  context.Injector.Bind<IFacebookIntegrationService>(social);
  context.Injector.Bind<IAdjustService>(adjust);
  context.Injector.PostBindings();
  adjust->Initialize();
  // The repeated call must leave no trace: a second start or a second listener would change the
  // count of 5 below.
  adjust->Initialize();
  social->Login();
  adjust->TrackPurchase(4.99, "EUR");

  using Kind = sdk::Attribution::Call::Kind;
  const auto& calls = sdk::Attribution::Calls();
  // Two session parameters, one start, one login event and one purchase make 5.
  ASSERT_EQ(calls.size(), 5u);
  const std::string mid = DeviceId::uniqueIdentifier();
  EXPECT_EQ(calls[0].kind, Kind::SessionCallbackParameter);
  EXPECT_EQ(calls[0].key + "=" + calls[0].value, "mid=" + mid);
  EXPECT_EQ(calls[1].kind, Kind::SessionPartnerParameter);
  EXPECT_EQ(calls[1].key + "=" + calls[1].value, "mid=" + mid);
  EXPECT_EQ(calls[2].kind, Kind::Start);
  EXPECT_EQ(calls[2].config.appToken, AdjustTokens::AppToken);
  EXPECT_EQ(calls[2].config.environment, sdk::Attribution::Environment::Production);  // the shipped environment
  EXPECT_EQ(calls[2].config.logLevel, sdk::Attribution::LogLevel::Suppress);
  EXPECT_EQ(calls[3].event.token, AdjustTokens::FacebookLogin);
  // A plain Track sets no revenue, which tells a login from a purchase.
  EXPECT_FALSE(calls[3].event.revenue);
  EXPECT_EQ(calls[4].event.token, AdjustTokens::PurchaseRevenue);
  EXPECT_EQ(calls[4].event.revenue, 4.99);
  EXPECT_EQ(calls[4].event.currency, "EUR");
  sdk::Attribution::Reset();
}

TEST(AdjustService, starts_in_production_only_for_the_production_backend) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  const std::filesystem::path previous = engine::Resources::root();
  const std::filesystem::path resources = std::filesystem::path(root.Path()) / "resources";
  std::filesystem::create_directories(resources);
  engine::Resources::SetRoot(resources);
  const std::pair<const char*, sdk::Attribution::Environment> cases[] = {
      {"PRODUCTION", sdk::Attribution::Environment::Production},
      {"STAGING", sdk::Attribution::Environment::Sandbox},
      {"DEVELOPMENT", sdk::Attribution::Environment::Sandbox},
  };
  for (const auto& [backend, expected] : cases) {
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the environment is read.
    std::ofstream(resources / "VyxEnvironment.txt") << backend;
    VyxEnvironment::ResetForTests();
    sdk::Attribution::Reset();
    AdjustService adjust;
    adjust.Initialize();
    const auto& calls = sdk::Attribution::Calls();
    // Nothing is injected here, so no listener is added and the two parameters plus the start are
    // the whole record.
    ASSERT_EQ(calls.size(), 3u) << backend;
    EXPECT_EQ(calls[2].config.environment, expected) << backend;
  }
  VyxEnvironment::ResetForTests();
  // The root is shared by the process; later tests would otherwise look in this test's temporary
  // folder.
  engine::Resources::SetRoot(previous);
  sdk::Attribution::Reset();
}

}  // namespace
