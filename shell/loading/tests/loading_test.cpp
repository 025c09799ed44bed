/*
 * Runs the loading screen in a simulated world that the tests advance by frames or by seconds. The
 * first two tests get a LoadLoadingAsyncCommand from the factory, run it to its end, then take the
 * LoadingRoot from it and check which objects are active and which scenes remain. The third steps
 * a CircleMotion on a bare object and compares its angle and position with the expected circle.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "shell/loading/circle_motion.h"
#include "shell/loading/loading_root.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/testing/modal_fixture.h"

namespace {

struct LoadingTest : ::testing::Test, ModalFixture {
  void SetUp() override {
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) { engine::GameObject::Create("MenuBackdrop"); });
    // Menu is loaded first so that each test can tell a load that replaces scenes from one laid
    // over them.
    engine::SceneManager::LoadScene("Menu");
    RegisterLoadingScreen();
  }
};

TEST_F(LoadingTest, RoundLoadingReplacesTheScenesAndShowsTheFullIndicator) {
  auto load = factory.Get<LoadLoadingAsyncCommand>();
  auto run = load->ExecuteAsync(false);
  ASSERT_TRUE(RunUntilDone(run));
  auto root = load->loadingRoot();
  ASSERT_TRUE(root);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Menu").IsValid());
  EXPECT_TRUE(root->_regularLoading->activeSelf());
  EXPECT_TRUE(root->_background->activeSelf());
  EXPECT_FALSE(root->_purchaseLoading->activeSelf());
  EXPECT_TRUE(root->_particleSystems[0]->isPlaying());
  // The command ends before the show does, so the transition state is checked only after further
  // frames.
  world.StepFrames(30);
  EXPECT_EQ(root->TransitionState(), SceneTransition::Show);  // shown without the caller waiting
  EXPECT_EQ(modals->stack().Count(), 1);
}

TEST_F(LoadingTest, PurchaseLoadingLiesOverTheScreenWithOnlyItsIndicatorUntilDismissed) {
  auto load = factory.Get<LoadLoadingAsyncCommand>();
  ASSERT_TRUE(RunUntilDone(load->ExecuteAsync(true)));
  auto root = load->loadingRoot();
  ASSERT_TRUE(root);
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Menu").IsValid());
  EXPECT_FALSE(root->_regularLoading->activeSelf());
  EXPECT_FALSE(root->_background->activeSelf());
  EXPECT_TRUE(root->_purchaseLoading->activeSelf());
  world.StepFrames(20);
  root->Dismiss();
  world.StepFrames(40);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Loading").IsValid());
}

// The 0.01 s step turns the dot by 0.05, a rate of 5 radians per second. The 0.1 s step would give
// 0.5 at that rate, but with the time capped at 0.03 s it gives 0.15.
TEST_F(LoadingTest, TheOrbitingDotAdvancesAtMostThirtyMillisecondsAFrame) {
  auto go = engine::GameObject::Create("Dot");
  auto motion = go->AddComponent<CircleMotion>();
  world.Step(0.01);  // Start places it at the top, then the first turn
  const float first = motion->angle();
  EXPECT_NEAR(first, 0.05f, 1e-5f);
  world.Step(0.1);
  EXPECT_NEAR(motion->angle() - first, 0.15f, 1e-5f);
  const auto p = go->transform().position();
  EXPECT_NEAR(p.x, 0.1f * std::sin(motion->angle()), 1e-5f);
  EXPECT_NEAR(p.y, 0.1f * std::cos(motion->angle()), 1e-5f);
  EXPECT_NEAR(p.z, -1.1f, 1e-5f);
}

}  // namespace
