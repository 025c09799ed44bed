// The game's start-up with the analytics client pointed at the loopback collector: the
// launcher's tracking service starts the client, the session start waits for the
// application to be ready, and a pause ends the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/start_up_fixture.h"
#include "engine/core/application.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/welcome/welcome_root.h"
#include "telemetry/tracking/tracking.h"

namespace {

using Zintu::Services::Tracking::Tracking;

struct AnalyticsStartUpTest : ::testing::Test, StartUpFixture {
  AnalyticsStartUpTest() : StartUpFixture(Analytics::ToCollector) {}

  // Frames at the game's pace against the collector, which answers in real time.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    return StepUntilInRealTime(done, seconds, std::chrono::milliseconds(1));
  }
  // The call names received, in order ("pgr" of ".../qmua/w/pgr/?...").
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const std::string& target : collector().Targets()) {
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
  for (const std::string& target : collector().Targets()) {
    if (target.find("/pgr/") == std::string::npos) continue;
    EXPECT_NE(target.find("sid="), std::string::npos) << target;
  }

  // The consent answered, the welcome screen up: the game goes to the background.
  world.StepFrames(60);
  SceneRoot::GetInstance<GDPRPopupRoot>()->_button->Press();
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<WelcomeRoot>()); }));
  engine::Application::NotifyPause(true);
  EXPECT_TRUE(StepUntil([&] { return Received("send"); })) << ::testing::PrintToString(Calls());
  engine::Application::NotifyPause(false);
  world.StepFrames(2);
  calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "pgr"), 1);  // a short break keeps the session
}

}  // namespace
