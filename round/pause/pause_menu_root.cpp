/*
 * Builds the pause menu's node tree in code and turns its controls into one answer. The builder
 * binds the buttons and the toggle to the root's references, which Configure then relies on to set
 * their state and attach the handlers. A resume, restart or exit press ends in Answer, which
 * stores the choice in the shared result and closes the menu; the sound switch writes to the user
 * settings at once and leaves the menu open. Configure has to run before the menu is shown, or
 * presses have no handler.
 */
#include "round/pause/pause_menu_root.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/screen_art/screen_art.h"

// Call once per menu, since each call adds another set of listeners.
void PauseMenuRoot::Configure(bool restartEnabled, bool exitEnabled) {
  _restartButton->interactable = restartEnabled;
  _exitButton->interactable = exitEnabled;
  // Set silently and before the listener is attached, so showing the stored setting does not write
  // it back.
  if (_userSettings) _soundsToggle->SetIsOnWithoutNotify(_userSettings->SoundEnabled());
  _resumeButton->onClick.AddPersistentListener([this] { OnResumeClicked(); });
  _restartButton->onClick.AddPersistentListener([this] { OnRestartClicked(); });
  _exitButton->onClick.AddPersistentListener([this] { OnExitClicked(); });
  _soundsToggle->onValueChanged.AddPersistentListener([this](bool on) { OnSoundToggled(on); });
}

void PauseMenuRoot::OnBackButton() {
  if (_resumeButton && _resumeButton->interactable) OnResumeClicked();
}

void PauseMenuRoot::OnSoundToggled(bool on) {
  if (_userSettings) _userSettings->SetSounds(on);
}

// The result is written before Dismiss because whoever waits for the menu to close reads it next.
void PauseMenuRoot::Answer(Result result) {
  *_result = result;
  Dismiss();
}

namespace {

using engine::UiNode;

void BuildPauseMenu(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "PauseMenuCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<PauseMenuRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();

  UiNode rim = group.Child("Panel").Center(560, 720).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                             ScreenArt::kPanelEdge);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                ScreenArt::kPanel);
  UiNode title = card.Child("Title").Top(110, 30);
  ScreenArt::LocalizedText(title, "gamePaused", 56, ScreenArt::kText);

  // The button centres lie 135 apart and each button is 110 high, which leaves 25 between them.
  ScreenArt::Button(card, "ResumeButton", "button_continue", ScreenArt::kConfirm).Center(400, 110, 0, 130)
      .Bind(root._resumeButton);
  ScreenArt::Button(card, "RestartButton", "button_restart", ScreenArt::kAccent).Center(400, 110, 0, -5)
      .Bind(root._restartButton);
  ScreenArt::Button(card, "ExitButton", "button_quit", ScreenArt::kDecline).Center(400, 110, 0, -140)
      .Bind(root._exitButton);

  // The sound switch: a framed box with its mark and the word beside it (the frame shows
  // the box on the light card when the switch is off).
  UiNode sound = card.Child("Sound").Center(400, 80, 0, -265);
  UiNode box = sound.Child("Toggle").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Pivot({0.f, 0.5f}).Size(72, 72).Pos(40, 0);
  box.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  // The fill takes no raycasts, so presses reach the box that carries the toggle.
  box.Child("Inside").Stretch(5, 5, 5, 5).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::white())
      .RaycastTarget(false);
  box.Toggle(true, engine::Color::white(), ScreenArt::kConfirm).Bind(root._soundsToggle);
  UiNode word = sound.Child("Label").Stretch(130, 0, 0, 0);
  ScreenArt::LocalizedText(word, "label_sound", 40, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft);
}

}  // namespace

void RegisterPauseMenuScreen() { engine::RegisterScreen("PauseMenu", BuildPauseMenu); }
