// A new player's first session, headless, against the loopback collector: the launch, the
// consent, the welcome screen, the tutorial round with its three lessons and the return to
// the main menu send the launch measurement and the funnel steps, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/start_up_fixture.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/runtime/log_capture.h"
#include "engine/input/input_injector.h"
#include "puzzle_engine/presentation/board_view.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/welcome/welcome_root.h"
#include "telemetry/funnel/funnel_tracking.h"
#include "telemetry/tracking/tracking.h"

namespace {

using Zintu::Services::Tracking::Tracking;

struct FirstSessionAnalyticsTest : ::testing::Test, StartUpFixture {
  FirstSessionAnalyticsTest() : StartUpFixture(Analytics::ToCollector) {}

  // Frames against the collector, which answers in real time.
  bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
    return StepUntilInRealTime(done, seconds, std::chrono::microseconds(200));
  }
  // The perf and funnel events received, in order: "perf:<op>" and "funnel:<description>".
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& target : collector().Targets()) {
      if (target.find("/qmua/w/perf/") != std::string::npos) {
        events.push_back("perf:" + Value(target, "op"));
      } else if (target.find("/qmua/w/funnel/") != std::string::npos) {
        events.push_back("funnel:" + Value(target, "step_description"));
      }
    }
    return events;
  }
  static std::string Value(const std::string& target, const std::string& key) {
    const auto at = target.find("&" + key + "=") != std::string::npos ? target.find("&" + key + "=") + 1
                                                                       : target.find("?" + key + "=") + 1;
    const auto from = at + key.size() + 1;
    return target.substr(from, target.find('&', from) - from);
  }
  std::size_t Count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& e : Events()) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  bool Loaded(const char* scene) const { return engine::SceneManager::GetSceneByName(scene).IsValid(); }
  engine::Vector2 ScreenOf(int x, int y) const {
    auto board = engine::FindObjectOfType<BoardView>();
    const engine::Vector3 point = board->transform().TransformPoint({static_cast<float>(x), static_cast<float>(y), 0.f});
    return board->boardCamera->WorldToScreenPoint(point).xy();
  }
};

TEST_F(FirstSessionAnalyticsTest, a_new_players_first_session_sends_the_launch_and_the_funnel_in_order) {
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<GDPRPopupRoot>()); }));
  world.StepFrames(60);
  SceneRoot::GetInstance<GDPRPopupRoot>()->_button->Press();
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(SceneRoot::GetInstance<WelcomeRoot>()); }));
  ASSERT_TRUE(StepUntil([&] { return Count("perf:") == 1 && Count("funnel:") == 1; })) << ::testing::PrintToString(Events());

  SceneRoot::GetInstance<WelcomeRoot>()->_tutorialButton->Press();
  ASSERT_TRUE(StepUntil([&] { return Loaded("Ingame"); }));
  engine::InputInjector input(world.stepper());
  const std::pair<int, int> lessons[] = {{2, 2}, {1, 3}, {0, 1}};
  for (std::size_t lesson = 0; lesson < 3; ++lesson) {
    ASSERT_TRUE(StepUntil([&] { return Count("funnel:intro_ingametutorial_tap") == lesson + 1; }))
        << ::testing::PrintToString(Events());
    world.StepFrames(30);
    input.Tap(ScreenOf(lessons[lesson].first, lessons[lesson].second));
  }

  // The round plays out on its own and hands over to the main menu.
  for (int i = 0; i < 200 && !Loaded("MainMenu"); ++i) world.StepFrames(60);
  ASSERT_TRUE(Loaded("MainMenu"));
  ASSERT_TRUE(StepUntil([&] { return Count("funnel:levelup_level2") == 1; })) << ::testing::PrintToString(Events());
  Tracking::Track("marker");  // once it arrives, everything sent before it has
  ASSERT_TRUE(StepUntil([&] { return collector().Targets().back().find("/marker/") != std::string::npos; }));

  // A new player plays the tutorial round at level 0 and reaches level 2 with it.
  EXPECT_EQ(Events(), (std::vector<std::string>{"funnel:intro_welcomescreen", "perf:launch",
                                                "funnel:round_level0_startofround", "funnel:intro_ingametutorial_tap1",
                                                "funnel:intro_ingametutorial_tap2", "funnel:intro_ingametutorial_tap3",
                                                "funnel:round_level0_endofround",
                                                "funnel:levelup_level2_unlock_weeklytournament"}));
  // The round's start through the weekly tournament tracking.
  const auto targets = collector().Targets();
  EXPECT_EQ(std::count_if(targets.begin(), targets.end(),
                          [](const std::string& t) { return t.find("/sor/") != std::string::npos && Value(t, "rlvln") == "default"; }),
            1);
  for (const std::string& warning : log.Messages(engine::LogType::Warning))
    EXPECT_NE(warning.rfind("Funnel tracking", 0), 0u) << warning;  // every description is in the table
}

}  // namespace
