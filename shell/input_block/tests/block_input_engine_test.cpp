/*
 * Checks the input blocker in a stepped test world: when its image appears and goes, how long a
 * one-frame lock lasts, when the timeout warning is logged, and that wired buttons ignore clicks
 * during a block. The fixture joins a blocker to a plain object that stands for its image, so
 * visibility is read from that object's active flag.
 */
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_builder.h"
#include "shell/input_block/block_input_engine.h"

namespace {

struct BlockInputTest : ::testing::Test {
  engine::TestWorld world;
  engine::Ref<BlockInputEngine> blocker;
  engine::Ref<engine::GameObject> image;

  void SetUp() override {
    auto app = engine::GameObject::Create("Application");
    blocker = app->AddComponent<BlockInputEngine>();
    blocker->contextNameForDebug = "Application";
    image = engine::GameObject::Create("Blocker");
    image->SetActive(false);
    blocker->blockerImage = image;
    world.Step();
  }
  int Warnings() {
    int n = 0;
    // Adds 1 for each warning that contains "spin" and a tab, so a test must lock with that cause
    // for its warning to be counted.
    for (const auto& m : world.log().Messages(engine::LogType::Warning)) n += m.find("spin\t") != std::string::npos;
    return n;
  }
};

TEST_F(BlockInputTest, LockAndUnlockInOneFrameShowsTheBlockerUntilTheNextFrame) {
  auto token = blocker->LockInput("spin");
  EXPECT_TRUE(image->activeSelf());
  blocker->UnlockInput(token);
  EXPECT_FALSE(blocker->IsBlocked());
  // Unlocking drops the token at once but leaves the image to the next update.
  EXPECT_TRUE(image->activeSelf());
  world.Step();
  EXPECT_FALSE(image->activeSelf());
  blocker->UnlockInput(token);  // not held any more: nothing changes
  EXPECT_FALSE(blocker->IsBlocked());
}

TEST_F(BlockInputTest, AOneFrameLockLastsUntilTheNextUpdate) {
  blocker->LockInputOneFrame();
  EXPECT_TRUE(blocker->IsBlocked());
  EXPECT_TRUE(BlockInputEngine::IsAnyBlockInputEngineLocked());
  EXPECT_TRUE(image->activeSelf());
  world.Step();
  EXPECT_FALSE(blocker->IsBlocked());
  EXPECT_FALSE(image->activeSelf());
}

TEST_F(BlockInputTest, ALongBlockWarnsOnceAfterTwentySecondsOfActiveTime) {
  // The returned tokens are discarded on purpose: the blocker's own list holds them, so both locks
  // last to the end of the test.
  blocker->LockInput("facebook login");
  blocker->LockInput("spin");
  // At 60 frames a second this is 19 s, one short of the limit.
  world.StepFrames(19 * 60);
  EXPECT_EQ(Warnings(), 0);
  world.runtime().NotifyFocus(false);
  world.StepFrames(10 * 60);  // in the background: does not count
  world.runtime().NotifyFocus(true);
  EXPECT_EQ(Warnings(), 0);
  // Active time is now 19 + 2 = 21 s. Had the 10 s in the background counted, the total would have
  // passed 20 s before the previous check.
  world.StepFrames(2 * 60);
  ASSERT_EQ(Warnings(), 1);
  for (const auto& m : world.log().Messages(engine::LogType::Warning))
    if (m.find("spin") != std::string::npos) {
      EXPECT_NE(m.find("\tfacebook login\tspin\t"), std::string::npos) << m;
    }
  // Another 30 s is longer than a whole timeout, so a repeating timer would show up here as a
  // second warning.
  world.StepFrames(30 * 60);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(blocker->IsBlocked());  // nothing is unlocked by the warning
}

TEST_F(BlockInputTest, AButtonWiredThroughTheBlockerIgnoresClicksWhileBlocked) {
  int clicks = 0;
  engine::RegisterScreen("Buttons", [&](engine::UiScreen& screen) {
    auto& button = *screen.root().Child("Go").Center(200, 100).Image(engine::Color::white()).Button().Get<engine::Button>();
    BlockInputEngineExtensions::AddClickListener(button, [&] { ++clicks; });
  });
  engine::SceneManager::LoadScene("Buttons", engine::LoadSceneMode::Additive);
  engine::InputInjector input(world.stepper());
  input.SetScreenSize(720, 1280);
  world.Step();
  auto token = blocker->LockInput("spin");
  // The centre of the 720 by 1280 screen, where the button lies. The blocker's object has no
  // graphic to cover it, so the ignored click is the listener's doing.
  input.Tap({360, 640});
  EXPECT_EQ(clicks, 0);
  blocker->UnlockInput(token);
  world.Step();
  input.Tap({360, 640});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
