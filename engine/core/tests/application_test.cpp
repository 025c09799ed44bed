/*
 * Checks pause, focus and quit notifications, frame hooks, and engine calls made without a world.
 * Each test that needs a world makes a local TestWorld, steps it by hand and compares the recorded
 * order of calls. Subscriptions are held in named variables throughout, because a dropped one
 * would unregister its listener before the test reached it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/application.h"
#include "engine/core/test_world.h"
#include "engine/core/tests/recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;

TEST(Application, pause_and_focus_reach_active_components_and_listeners) {
  TestWorld world;
  auto journal = std::make_shared<Journal>();
  auto active = GameObject::Create("a")->AddComponent<Recorder>(journal, "A");
  auto inactive = GameObject::Create("b");
  inactive->SetActive(false);
  inactive->AddComponent<Recorder>(journal, "B");
  std::vector<bool> seen;
  auto listener = Application::OnPauseChanged([&](bool p) { seen.push_back(p); });
  // Drops whatever the setup wrote, so the exact comparison below sees the notifications alone.
  journal->clear();
  Application::NotifyPause(true);
  Application::NotifyFocus(false);
  EXPECT_EQ(*journal, (Journal{"A.Pause(true)", "A.Focus(false)"}));
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(Application::isPaused());
  EXPECT_FALSE(Application::isFocused());
}

TEST(Application, quit_runs_once_at_the_end_of_the_frame) {
  TestWorld world;
  auto journal = std::make_shared<Journal>();
  auto r = GameObject::Create("a")->AddComponent<Recorder>(journal, "A");
  r->recordFrames = false;
  // Asks to quit from inside Update, so the quit callbacks have to wait until the frame ends.
  struct Quitter : Component {
    void Update() override { Application::Quit(); }
  };
  GameObject::Create("q")->AddComponent<Quitter>();
  int saves = 0;
  auto save = Application::OnQuitting([&] {
    journal->push_back("save");
    ++saves;
  });
  // Throws between two working listeners: the one after it must still run, and the log must hold
  // exactly one exception.
  auto failing = Application::OnQuitting([] { throw std::runtime_error("x"); });
  auto late = Application::OnQuitting([&] { journal->push_back("after failure"); });
  journal->clear();
  EXPECT_TRUE(Application::isPlaying());
  world.Step();
  EXPECT_EQ(*journal, (Journal{"A.Start", "A.Quit", "save", "after failure"}));
  EXPECT_FALSE(Application::isPlaying());
  EXPECT_TRUE(Application::hasQuit());
  EXPECT_EQ(world.log().Count(LogType::Exception), 1u);
  // A further frame after the quit must not run the listeners again, so saves stays at 1.
  world.Step();
  EXPECT_EQ(saves, 1);
}

TEST(Application, quit_between_frames_runs_at_once) {
  TestWorld world;
  bool saved = false;
  auto save = Application::OnQuitting([&] { saved = true; });
  // No frame is running here, so the listener must have run by the time Quit returns, without a
  // Step.
  Application::Quit();
  EXPECT_TRUE(saved);
}

TEST(FrameHooks, run_before_update_every_frame_until_released) {
  TestWorld world;
  std::vector<std::string> order;
  struct Updater : Component {
    std::vector<std::string>* order;
    void Update() override { order->push_back("update"); }
  };
  // The pointer is set after AddComponent but before the first Step, so it is valid when Update
  // first uses it.
  GameObject::Create("u")->AddComponent<Updater>()->order = &order;
  Subscription hook = world.runtime().AddFrameHook([&] { order.push_back("hook"); });
  world.StepFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"hook", "update", "hook", "update"}));
  hook.Reset();
  order.clear();
  world.Step();
  EXPECT_EQ(order, std::vector<std::string>{"update"});
}

TEST(FrameHooks, a_hook_may_remove_itself_and_add_others) {
  TestWorld world;
  int first = 0, second = 0;
  // Both live outside the hook. The lambda needs self by reference to release its own
  // registration, and a Subscription local to the lambda would remove the added hook as soon as
  // the lambda returned.
  Subscription added;
  Subscription self;
  self = world.runtime().AddFrameHook([&] {
    ++first;
    self.Reset();
    added = world.runtime().AddFrameHook([&] { ++second; });
  });
  world.StepFrames(3);
  EXPECT_EQ(first, 1);
  // The first hook runs in frame 1 only. The one it adds there starts with frame 2, so three
  // frames give it two calls.
  EXPECT_EQ(second, 2);
}

TEST(FrameHooks, registration_outliving_its_world_is_harmless) {
  Subscription hook;
  // Serves as a call counter and as a lifetime probe: once the test resets its own pointer, only a
  // surviving copy of the hook could keep the int alive.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> captured = token;
  {
    TestWorld world;
    hook = world.runtime().AddFrameHook([token] { ++*token; });
    world.StepFrames(1);
  }
  EXPECT_EQ(*captured.lock(), 1);
  token.reset();
  EXPECT_TRUE(captured.expired()) << "the world let go of its hooks";
  // active() tells only whether a release function is still held, so it stays true after the world
  // is gone, until Reset.
  EXPECT_TRUE(hook.active());
  hook.Reset();  // reaches no freed list (the sanitizer build checks)
  EXPECT_FALSE(hook.active());
}

TEST(Runtime, engine_calls_without_a_world_fail_clearly) {
  // Holds only while no TestWorld is alive. Creating an object then throws, whereas the lookups
  // answer empty or false.
  EXPECT_EQ(Runtime::Current(), nullptr);
  EXPECT_THROW(GameObject::Create("x"), InvalidOperationException);
  EXPECT_FALSE(GameObject::Find("x"));
  EXPECT_FALSE(Application::isPlaying());
}

}  // namespace
}  // namespace engine
