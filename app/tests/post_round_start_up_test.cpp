// A new player's first round on the real application, headless, against the loopback
// collector: the round's end comes back through the score result, the level-up to level 2
// and its feature screen, then the main menu's popup queue shows a provider bound for the
// test, whose "popups" event reaches the collector; nothing is logged as an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/start_up_fixture.h"
#include "engine/core/coroutine.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_injector.h"
#include "engine/runtime/log_capture.h"
#include "meta/popup_queue/pending_notifications.h"
#include "meta/progress_screens/feature_unlocked_root.h"
#include "meta/progress_screens/level_up_root.h"
#include "meta/score_result/score_result_root.h"
#include "puzzle_engine/presentation/board_view.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/welcome/welcome_root.h"
#include "telemetry/tracking/tracking.h"

namespace {

using Zintu::Services::Tracking::Tracking;

// The counter belongs to the provider, which must outlive the routine. The five yields make the
// popup last some frames instead of ending at once.
engine::Coroutine Popup(int* shown) {
  ++*shown;
  for (int i = 0; i < 5; ++i) co_yield nullptr;
}

// A provider with something to show until its first run raises shown; after that HasNotification
// is false and the queue has no reason to run it again.
struct TestPopup final : NotificationProvider {
  int shown = 0;
  bool IsMandatory() const override { return true; }
  std::string TrackingPopupName() const override { return "test_popup"; }
  bool HasNotification() override { return shown == 0; }
  std::string TypeName() const override { return "TestPopup"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions&) override { return Popup(&shown).Share(); }
};

struct PostRoundStartUpTest : ::testing::Test, StartUpFixture {
  PostRoundStartUpTest() : StartUpFixture(Analytics::ToCollector) {}
  bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
    return StepUntilInRealTime(done, seconds, std::chrono::microseconds(200));
  }
  // Waits for the root to finish its transition and take input before closing it, then for its
  // instance to go. False means one of the two waits ran out, so the caller's assertion names the
  // screen that hung.
  template <class Root>
  bool CloseWhenShown() {
    if (!StepUntil([] {
          auto root = SceneRoot::GetInstance<Root>();
          return root && root->TransitionState() == SceneTransition::Show && root->_canvasGroup->interactable;
        }))
      return false;
    SceneRoot::GetInstance<Root>()->OnCloseButtonPressed();
    return StepUntil([] { return !SceneRoot::HasInstance<Root>(); });
  }
  // Takes the cell through the board's transform and camera to a pixel. The board must already be
  // in the scene, as it is used without a check.
  engine::Vector2 ScreenOf(int x, int y) const {
    auto board = engine::FindObjectOfType<BoardView>();
    const engine::Vector3 point = board->transform().TransformPoint({static_cast<float>(x), static_cast<float>(y), 0.f});
    return board->boardCamera->WorldToScreenPoint(point).xy();
  }
  // Counts requests whose target holds all three parts, so opens of other popups and other actions
  // of this one are left out.
  std::size_t PopupEvents() const {
    const auto targets = collector().Targets();
    return static_cast<std::size_t>(std::count_if(targets.begin(), targets.end(), [](const std::string& t) {
      return t.find("/popups/") != std::string::npos && t.find("popup_name=test_popup") != std::string::npos &&
             t.find("popup_action=open") != std::string::npos;
    }));
  }
};

TEST_F(PostRoundStartUpTest, the_first_round_returns_through_its_screens_and_the_popup_queue) {
  // Created before the launcher scene loads, so errors from start-up are captured too.
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(SceneRoot::GetInstance<GDPRPopupRoot>()); }));
  world.StepFrames(60);
  SceneRoot::GetInstance<GDPRPopupRoot>()->_button->Press();
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(SceneRoot::GetInstance<WelcomeRoot>()); }));

  // The queue with one provider of the test's, as the providers are given to it.
  engine::Ref<Application> app;
  ASSERT_TRUE(StepUntil([&] {
    app = engine::FindObjectOfType<Application>(true);
    return app && app->initialized();
  }));
  auto queue = app->context().Injector.GetInstance<PendingNotifications>();
  ASSERT_TRUE(queue);
  // Shared by the test and the factory's lambda, so the test can read shown while the queue uses
  // the same object.
  auto popup = std::make_shared<TestPopup>();
  // The factory goes in before Initialize and before the round starts, so the queue has the test's
  // provider when the player reaches the main menu.
  queue->SetProviderListFactory([popup] { return PendingNotifications::Providers{popup}; });
  queue->Initialize();

  world.StepFrames(30);
  SceneRoot::GetInstance<WelcomeRoot>()->_tutorialButton->Press();
  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetSceneByName("Ingame").IsValid(); }));
  engine::InputInjector input(world.stepper());
  const std::pair<int, int> lessons[] = {{2, 2}, {1, 3}, {0, 1}};
  for (const auto& [x, y] : lessons) {
    // 120 frames between taps let the tutorial move on to its next lesson; the taps follow the
    // lessons' order, and nothing here checks the bubble first.
    world.StepFrames(120);
    input.Tap(ScreenOf(x, y));
  }

  // The order is part of the test: each call waits for its own screen and returns after that
  // screen has gone, so a missing one fails at its own line.
  ASSERT_TRUE(CloseWhenShown<ScoreResultCommonRoot>());
  ASSERT_TRUE(CloseWhenShown<LevelUpRoot>());
  ASSERT_TRUE(CloseWhenShown<FeatureUnlockedRoot>());
  ASSERT_TRUE(StepUntil([&] { return popup->shown == 1; }));
  Tracking::Track("marker");  // once it arrives, everything sent before it has
  ASSERT_TRUE(StepUntil([&] { return collector().Targets().back().find("/marker/") != std::string::npos; }));
  // Exactly one: none would mean the event was lost, and two that the popup was reported twice.
  // The marker's arrival makes the count final.
  EXPECT_EQ(PopupEvents(), 1u) << ::testing::PrintToString(collector().Targets());
  // The desktop has no advertising id: that error belongs to every start-up.
  auto errors = log.Messages(engine::LogType::Error);
  // Removes every copy of that exact message; any other error is left in the list and fails the
  // comparison below.
  std::erase(errors, "FAILED TO RETRIEVE GOOGLE AD ID");
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(log.Messages(engine::LogType::Exception), std::vector<std::string>{});
}

}  // namespace
