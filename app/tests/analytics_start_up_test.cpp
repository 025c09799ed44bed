// The game's start-up with the analytics client pointed at the loopback collector: the
// launcher's tracking service starts the client, the session start waits for the
// application to be ready, and a pause ends the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/app_seams.h"
#include "app/application.h"
#include "app/application_launcher.h"
#include "engine/core/application.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "shell/error_overlay/error_overlay.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/screens/shell_screens.h"
#include "shell/services/vyx_service.h"
#include "shell/splash/splash_screen.h"
#include "shell/welcome/welcome_root.h"
#include "telemetry/game_tracking/game_tracking_service.h"
#include "telemetry/tracking/tracking.h"
#include "tools/collector/collector.h"

namespace {

using Zintu::Services::Tracking::Tracking;

class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~ScopedVariable() { unsetenv(name_); }

 private:
  const char* name_;
};

struct AnalyticsStartUpTest : ::testing::Test {
  engine::TempDataRoot dataRoot;
  tools::Collector collector;
  std::string authorityFile = dataRoot.Path() + "/collector-ca.pem";
  bool authorityWritten = [this] {
    std::ofstream(authorityFile) << collector.AuthorityPem();
    return true;
  }();
  ScopedVariable host{GameTrackingService::HostVariable, "127.0.0.1:" + std::to_string(collector.port())};
  ScopedVariable authority{GameTrackingService::AuthorityVariable, authorityFile};
  engine::TestWorld world;
  engine::ScopedReachabilitySource offline{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable)};

  AnalyticsStartUpTest() {
    Tracking::ResetForTests();
    SplashScreen::ResetForTests();
    ErrorOverlay::ResetForTests();
    ApplicationLauncher::SetHosts(VyxHosts{.api = "127.0.0.1:9", .fallback = "127.0.0.1:9", .protocol = "http"});
    RegisterLauncherScene();
    RegisterApplicationScene();
    RegisterShellScreens();
    RegisterStartUpScreens();
  }
  ~AnalyticsStartUpTest() override {
    VyxService::SetPlatform(nullptr);
    VyxService::Cleanup();
    ErrorOverlay::ResetForTests();
    Tracking::ResetForTests();
  }

  // Frames at the game's pace against the collector, which answers in real time.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The call names received, in order ("pgr" of ".../qmua/w/pgr/?...").
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const std::string& target : collector.Targets()) {
      const auto start = target.find("/qmua/w/");
      if (start == std::string::npos) continue;
      const auto from = start + 8;
      calls.push_back(target.substr(from, target.find('/', from) - from));
    }
    return calls;
  }
  bool Received(const std::string& call) const {
    const auto calls = Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

TEST_F(AnalyticsStartUpTest, the_session_starts_once_the_application_is_ready_and_ends_when_the_game_is_paused) {
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  ASSERT_TRUE(Tracking::IsInitialized());
  EXPECT_FALSE(Tracking::IsDisabled());
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<GDPRPopupRoot>()); }));
  auto app = engine::FindObjectOfType<Application>(true);
  ASSERT_TRUE(app);
  ASSERT_TRUE(StepUntil([&] { return Received("pgr") && Received("apa"); })) << ::testing::PrintToString(Calls());
  auto calls = Calls();
  EXPECT_EQ(calls.front(), "awake");  // the client's first words, before the start was released
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "pgr"), 1);
  for (const std::string& target : collector.Targets()) {
    if (target.find("/pgr/") == std::string::npos) continue;
    EXPECT_NE(target.find("sid="), std::string::npos) << target;
  }

  // The consent answered, the welcome screen up: the game goes to the background.
  world.StepFrames(60);
  SceneRoot::GetInstance<GDPRPopupRoot>()->_okButton->Press();
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<WelcomeRoot>()); }));
  engine::Application::NotifyPause(true);
  EXPECT_TRUE(StepUntil([&] { return Received("send"); })) << ::testing::PrintToString(Calls());
  engine::Application::NotifyPause(false);
  world.StepFrames(2);
  calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "pgr"), 1);  // a short break keeps the session
}

}  // namespace
