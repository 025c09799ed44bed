/*
 * Puts modal scenes built in code through ModalSceneManager and checks their z-index, the
 * background's order, the camera depth and the transition states. SetUp registers the scenes and
 * waits for the background, whose root the tests read. A test then loads a modal with Load, starts
 * ShowModal on the runner and steps 30 frames to let the transitions settle. The handle of
 * ShowModal(true) is done only after the modal was dismissed, hidden and unloaded.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/modals/testing/modal_fixture.h"

namespace modal_test {
// The two modal types differ only in name, so that two modals from separate scenes can be stacked.
class FirstModalRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(FirstModalRoot)
};
class SecondModalRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(SecondModalRoot)
};
}  // namespace modal_test
GAME_TYPE_NAME(modal_test::FirstModalRoot, "Game.Tests.FirstModalRoot")
GAME_TYPE_NAME(modal_test::SecondModalRoot, "Game.Tests.SecondModalRoot")

namespace {
using namespace modal_test;

// Puts the root on the canvas and the group, with the close button inside, on a child.
// OnBackButton needs both references and returns early without them.
template <class Root>
void RegisterModal(const std::string& name) {
  engine::RegisterScreen(name, [](engine::UiScreen& screen) {
    engine::UiNode& canvas = screen.Canvas(screen.name() + "Canvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    group.Child("Inner").Stretch().SortingCanvas(3);
    auto& root = canvas.Add<Root>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    group.Child("Close").Center(80, 80).Image(engine::Color::white()).Button().Bind(root._closeButton);
  });
}

struct ModalStackTest : ::testing::Test, ModalFixture {
  void SetUp() override {
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) { engine::GameObject::Create("MenuBackdrop"); });
    engine::SceneManager::LoadScene("Menu");
    RegisterModalBackgroundScreen();
    RegisterModal<FirstModalRoot>("FirstModal");
    RegisterModal<SecondModalRoot>("SecondModal");
    ASSERT_TRUE(RunUntilDone(Start(modals->LoadModalBackground())));
  }

  template <class Root>
  std::shared_ptr<LoadModalSceneCommand<Root>> Load() {
    auto load = factory.Get<LoadModalSceneCommand<Root>>();
    // EXPECT and not ASSERT, because the fatal gtest macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(RunUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive)));
    return load;
  }
};

// The first modal gets 0 + 8 = 8, with the background at 8 - 5 = 3 and the camera at 8 - 1 = 7.
// The second gets 8 + 8 = 16, with 11 and 15. Dismissing it brings back 3 and 7, and dismissing
// the first empties the stack, which leads to Clear and depth -10.
TEST_F(ModalStackTest, TwoStackedModalsGetTheirBandsAndTheLowerOneResumesWhenTheTopIsDismissed) {
  auto first = Load<FirstModalRoot>();
  auto firstShow = Start(first->ShowModal(true));
  world.StepFrames(30);
  auto a = first->LoadedSceneRoot();
  EXPECT_EQ(a->GetZIndex(), 8);
  EXPECT_EQ(modals->modalBackgroundRoot()->SortingOrder(), 3);
  EXPECT_EQ(uiCamera->depth, 7.f);
  EXPECT_EQ(a->TransitionState(), SceneTransition::Show);

  auto second = Load<SecondModalRoot>();
  auto secondShow = Start(second->ShowModal(true));
  world.StepFrames(30);
  auto b = second->LoadedSceneRoot();
  EXPECT_EQ(b->GetZIndex(), 16);
  EXPECT_EQ(b->GetComponentInChildren<engine::Canvas>()->sortingOrder, 16);
  EXPECT_EQ(modals->modalBackgroundRoot()->SortingOrder(), 11);
  EXPECT_EQ(uiCamera->depth, 15.f);
  EXPECT_EQ(a->TransitionState(), SceneTransition::Supsend);
  // Suspending also switches the canvas object of the lower modal off; the resume further down has
  // to switch it on again.
  EXPECT_FALSE(a->_canvas->gameObject().activeSelf());
  EXPECT_EQ(modals->stack().Count(), 2);

  b->Dismiss();
  ASSERT_TRUE(RunUntilDone(secondShow));
  EXPECT_FALSE(b);  // unloaded with its scene
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("SecondModal").IsValid());
  // The handle covers the hide and the unload, but the resume of the lower modal runs on its own,
  // so it gets frames before its state is checked.
  world.StepFrames(30);
  EXPECT_EQ(a->TransitionState(), SceneTransition::Resume);
  EXPECT_TRUE(a->_canvas->gameObject().activeSelf());
  EXPECT_EQ(modals->modalBackgroundRoot()->SortingOrder(), 3);
  EXPECT_EQ(uiCamera->depth, 7.f);

  a->Dismiss();
  ASSERT_TRUE(RunUntilDone(firstShow));
  EXPECT_EQ(uiCamera->depth, -10.f);
  // The flag drops at once, while the object stays active and keeps its order until the fade
  // completes.
  EXPECT_FALSE(modals->modalBackgroundRoot()->active());
  world.StepFrames(40);  // the 0.5 s fade out
  EXPECT_FALSE(modals->modalBackgroundRoot()->_canvas->gameObject().activeSelf());
  EXPECT_EQ(modals->modalBackgroundRoot()->SortingOrder(), 0);
}

// The background needs more modals than MinLevel: 1 > 1 fails for the first modal, 2 > 1 holds for
// the second, which puts it at 16 - 5 = 11.
TEST_F(ModalStackTest, UnderMinLevelTheFirstModalHasNoBackgroundAndTheSecondBringsItIn) {
  modals->MinLevel = 1;
  auto first = Load<FirstModalRoot>();
  // With false the routine ends after the show transition, and the modal stays on the stack.
  Start(first->ShowModal(false));
  world.StepFrames(30);
  EXPECT_FALSE(modals->modalBackgroundRoot()->active());
  auto second = Load<SecondModalRoot>();
  Start(second->ShowModal(true));
  world.StepFrames(30);
  EXPECT_TRUE(modals->modalBackgroundRoot()->active());
  EXPECT_EQ(modals->modalBackgroundRoot()->SortingOrder(), 11);
}

// When the second modal is gone, ResumeTop finds the first one marked and returns before it moves
// anything, so the background stays at 16 - 5 = 11.
TEST_F(ModalStackTest, PauseResumeKeepsTheTopSuspendedUntilAnExplicitResume) {
  auto first = Load<FirstModalRoot>();
  Start(first->ShowModal(true));
  world.StepFrames(30);
  auto a = first->LoadedSceneRoot();
  // Called while the first modal is still on top, since that is the one it marks.
  modals->PauseResume(true);
  auto second = Load<SecondModalRoot>();
  auto run = Start(second->ShowModal(true));
  world.StepFrames(30);
  second->LoadedSceneRoot()->Dismiss();
  ASSERT_TRUE(RunUntilDone(run));
  world.StepFrames(30);
  EXPECT_EQ(a->TransitionState(), SceneTransition::Supsend);
  EXPECT_EQ(modals->modalBackgroundRoot()->SortingOrder(), 11);  // layers untouched
  modals->PauseResume(false);
  // Clearing the mark resumes nothing by itself; this call does, and moves the background back to
  // 8 - 5 = 3.
  modals->ResumeTop();
  world.StepFrames(30);
  EXPECT_EQ(a->TransitionState(), SceneTransition::Resume);
  EXPECT_EQ(modals->modalBackgroundRoot()->SortingOrder(), 3);
}

// Calls OnBackButton directly instead of simulating the key. One obstacle is set at a time, first
// the input lock and then the disabled button, so each is shown to be enough to stop the
// dismissal.
TEST_F(ModalStackTest, BackKeyDismissesOnlyWhenTheCloseButtonMayAct) {
  auto first = Load<FirstModalRoot>();
  auto run = Start(first->ShowModal(true));
  world.StepFrames(30);
  auto a = first->LoadedSceneRoot();
  auto token = blocker->LockInput("spin");
  a->OnBackButton();
  EXPECT_FALSE(a->Dismissed());
  blocker->UnlockInput(token);
  a->_closeButton->interactable = false;
  a->OnBackButton();
  EXPECT_FALSE(a->Dismissed());
  a->_closeButton->interactable = true;
  a->OnBackButton();
  EXPECT_TRUE(a->Dismissed());
  EXPECT_FALSE(a->_canvasGroup->interactable);
  EXPECT_TRUE(RunUntilDone(run));
}

TEST_F(ModalStackTest, ClearForgetsEveryModalAndHidesTheBackground) {
  auto first = Load<FirstModalRoot>();
  // Shown with false, so no routine is left waiting to hide the modal after Clear.
  Start(first->ShowModal(false));
  world.StepFrames(30);
  modals->Clear();
  EXPECT_FALSE(modals->IsInModalScene());
  EXPECT_EQ(uiCamera->depth, -10.f);
  EXPECT_FALSE(modals->modalBackgroundRoot()->active());
  EXPECT_TRUE(first->LoadedSceneRoot());  // its scene is not touched
}

}  // namespace
