/*
 * Runs the popup commands against real scenes and checks what the player would see and what the
 * caller gets back. The fixture loads a menu scene, the modal background and the popup screens,
 * and swaps in platform actions that only count. Each test starts a command, steps enough frames
 * for the popup to open, answers it and then steps on until the command has finished.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/scene_manager.h"
#include "engine/input/input_injector.h"
#include "engine/ui/canvas.h"
#include "engine/platform/platform_actions.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/testing/modal_fixture.h"
#include "shell/popups/popup_commands.h"
#include "shell/popups/popup_root.h"
#include "shell/popups/popup_screens.h"

namespace {

// Stands in for the platform, so that a yes can be observed as a count and does not send the test
// run to the background.
struct RecordingActions : engine::PlatformActions {
  int backgrounded = 0;
  bool OpenURL(const std::string&) override { return false; }
  void MoveToBackground() override { ++backgrounded; }
};

struct PopupTest : ::testing::Test, ModalFixture {
  std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>();
  std::shared_ptr<engine::PlatformActions> previous;

  void SetUp() override {
    // The platform actions are shared by the whole process, so the former ones are kept and put
    // back in TearDown. GoogleTest runs TearDown even when the ASSERT at the end of SetUp fails.
    previous = engine::Platform::SetActions(actions);
    LocalizationService::Instance().Initialize();
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) { engine::GameObject::Create("MenuBackdrop"); });
    engine::SceneManager::LoadScene("Menu");
    RegisterModalBackgroundScreen();
    RegisterPopupScreens();
    // The background has to be loaded before a test opens a modal.
    ASSERT_TRUE(RunUntilDone(Start(modals->LoadModalBackground())));
  }
  void TearDown() override { engine::Platform::SetActions(previous); }
};

TEST_F(PopupTest, TwoOfflinePopupsInOneFrameShowOneAndTheSecondEndsAtOnce) {
  // Both requests are made before a frame is stepped, so the second arrives while the first is
  // still loading.
  auto first = factory.Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
  auto second = factory.Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
  world.StepFrames(3);
  // The second request finds no root and returns early. That is a normal end, hence done but not
  // faulted.
  EXPECT_TRUE(second->IsDone());
  EXPECT_FALSE(second->IsFaulted());
  EXPECT_TRUE(first->IsRunning());
  world.StepFrames(30);
  auto popup = SceneRoot::GetInstance<PopupRoot>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_bodyText->text, "No internet connection");
  EXPECT_EQ(popup->_buttonText->text, "OK");
  EXPECT_EQ(popup->_decorationImage->sprite, popup->_popupSprites->GetPopupSpriteMapping(PopupType::ErrorConnection)->PopupImage);
  // The refused request must not leave an entry on the modal stack.
  EXPECT_EQ(modals->stack().Count(), 1);

  int clicks = 0;
  // This counter hangs on the button beside the popup's own listener, so it shows how many taps
  // really reached the button.
  popup->_button->onClick.AddPersistentListener([&] { ++clicks; });
  engine::InputInjector input(world.stepper());
  const auto& canvas = popup->_canvas;
  // The taps go through the input system at the button's screen position. Invoking onClick
  // directly would bypass the interactable check that this test is about.
  const engine::Vector2 ok = canvas->WorldToScreen(popup->_button->GetComponent<engine::RectTransform>()->worldCenter());
  input.Tap(ok);
  input.Tap(ok);  // a second quick tap meets a non-interactable group
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(popup->Dismissed());
  EXPECT_TRUE(RunUntilDone(first));
  EXPECT_FALSE(SceneRoot::HasInstance<PopupRoot>());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Popup").IsValid());
}

TEST_F(PopupTest, ASecondPromptAnswersNoAndAYesAnswersAfterTheHideAndBackgroundsTheGame) {
  std::vector<bool> answers;
  factory.Get<ShowPromptPopupAsyncCommand>()->ShowPrompt([&](bool yes) { answers.push_back(yes); });
  factory.Get<ShowPromptPopupAsyncCommand>()->ShowPrompt([&](bool yes) { answers.push_back(yes); });
  world.StepFrames(30);
  // Only the second prompt has answered so far; the first is open and waits for the player.
  ASSERT_EQ(answers, std::vector<bool>{false});
  auto prompt = SceneRoot::GetInstance<PromptPopupRoot>();
  ASSERT_TRUE(prompt);
  prompt->_yesButton->onClick.Invoke();
  // The move to the background happens inside the click itself, while the callback has to wait for
  // the hide.
  EXPECT_EQ(actions->backgrounded, 1);
  EXPECT_EQ(answers.size(), 1u);  // not before the popup is hidden
  world.StepFrames(40);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_FALSE(SceneRoot::HasInstance<PromptPopupRoot>());
}

TEST_F(PopupTest, TheBackKeyOnAPromptAnswersNoOnlyWithAnEnabledNoButton) {
  std::optional<bool> answer;
  factory.Get<ShowPromptPopupAsyncCommand>()->ShowPrompt([&](bool yes) { answer = yes; });
  world.StepFrames(30);
  auto prompt = SceneRoot::GetInstance<PromptPopupRoot>();
  ASSERT_TRUE(prompt);
  // With the No button disabled the back key returns before it records or dismisses anything. Once
  // the button is enabled again, the same key closes the prompt.
  prompt->_noButton->interactable = false;
  prompt->OnBackButton();
  EXPECT_FALSE(prompt->Dismissed());
  prompt->_noButton->interactable = true;
  prompt->OnBackButton();
  EXPECT_TRUE(prompt->Dismissed());
  world.StepFrames(40);
  // The optional tells an answer of no from a callback that never ran, which would leave it empty.
  EXPECT_EQ(answer, std::optional<bool>(false));
}

TEST_F(PopupTest, ErrorPopupShowsTheStandardTextAndItsPicture) {
  auto run = factory.Get<ShowErrorPopupAsyncCommand>()->ExecuteAsync();
  world.StepFrames(30);
  auto popup = SceneRoot::GetInstance<PopupRoot>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_bodyText->text, L::Format("error_label"));
  EXPECT_EQ(popup->_decorationImage->sprite, popup->_popupSprites->GetPopupSpriteMapping(PopupType::ErrorCrying)->PopupImage);
  // Calls the handler directly, since this test is about the text and the picture and not about
  // input.
  popup->OnButtonPressed();
  EXPECT_TRUE(RunUntilDone(run));
}

}  // namespace
