/*
 * Runs the button and scroll helpers inside a simulated world whose frames the tests step
 * themselves. The fixture supplies a canvas to build widgets on, injected input and a behaviour to
 * run coroutines. Both tests check a state before the awaited moment and again after it.
 */
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "foundation/utilities/button_extensions.h"
#include "foundation/utilities/scroll_rect_extensions.h"

namespace {

class UiExtensionsTest : public ::testing::Test {
 protected:
  UiExtensionsTest() {
    engine::EnsureEventSystem();
    root = std::make_unique<engine::UiNode>(screen.Canvas("Canvas"));
    host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
  }
  // Members are built in order of declaration, and the injector takes its stepper from the world,
  // so the world must stay ahead of it.
  engine::TestWorld world;
  engine::InputInjector input{world.stepper()};
  engine::UiScreen screen{"Test"};
  std::unique_ptr<engine::UiNode> root;
  engine::Ref<engine::Behaviour> host;
};

TEST_F(UiExtensionsTest, wait_till_clicked_ends_after_a_click_and_takes_its_listener_along) {
  auto button = root->Child("Ok").Center(200, 80).Button().Get<engine::Button>();
  auto waiting = host->StartCoroutine(ButtonExtensions::WaitTillClicked(button));
  // The listener is there before any frame has been stepped, so the coroutine runs up to its first
  // wait as soon as it is started.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  world.StepFrames(3);
  EXPECT_FALSE(waiting->IsDone());
  input.Tap({360, 640});
  world.Step();
  EXPECT_TRUE(waiting->IsDone());
  EXPECT_EQ(button->onClick.listenerCount(), 0u);

  // Stopped before a click, it leaves no listener behind either.
  auto stopped = host->StartCoroutine(ButtonExtensions::WaitTillClicked(button));
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  host->StopCoroutine(stopped);
  world.Step();
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(UiExtensionsTest, scroll_to_child_moves_the_view_after_its_delay) {
  engine::UiNode view = root->Child("List").Center(400, 300);
  view.ScrollView(true, false, false).Height(3000);
  auto* scroll = view.Get<engine::ScrollView>().Get();
  world.Step();
  // A known start at 1 makes both the stillness during the delay and the later move visible.
  scroll->SetVerticalNormalizedPosition(1.f);
  // With no children there is nothing to divide by, and the empty handle tests false.
  EXPECT_FALSE(ScrollRectExtensions::ScrollToChild(*scroll, 3, 0, engine::Ease::Linear, 1.f, 0.f));
  // The target is 1 - 3/4 = 0.25.
  auto seq = ScrollRectExtensions::ScrollToChild(*scroll, 3, 4, engine::Ease::Linear, 0.5f, 0.5f);
  world.StepFrames(20);  // inside the delay
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-3);
  // Together with the 20 frames before, this has to cover the half second of delay and the half
  // second of movement.
  world.StepFrames(60);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3);
  // Past the end it clamps.
  ScrollRectExtensions::ScrollToChild(*scroll, 9, 4, engine::Ease::Linear, 0.1f, 0.f);
  // Child 9 of 4 would give 1 - 2.25 = -1.25, so the view has to stop at 0.
  world.StepFrames(30);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-3);
}

}  // namespace
