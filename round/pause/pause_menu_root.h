#pragma once
// The pause menu (scene "PauseMenu"): resume, restart or exit the round, and the sound
// switch. The answer outlives the screen (read by the command after the menu is hidden).
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/settings/user_settings.h"

class PauseMenuRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(PauseMenuRoot)
 public:
  enum class Result : int { None = 0, Resume = 1, Restart = 2, Exit = 3 };

  engine::Ref<engine::Button> _resumeButton;
  engine::Ref<engine::Button> _restartButton;
  engine::Ref<engine::Button> _exitButton;
  engine::Ref<engine::Toggle> _soundsToggle;

  Result PauseResult() const { return *_result; }
  // Shared with the command, which reads it once the screen is gone.
  const std::shared_ptr<Result>& result() const { return _result; }

  void Configure(bool restartEnabled, bool exitEnabled);
  void OnResumeClicked() { Answer(Result::Resume); }
  void OnRestartClicked() { Answer(Result::Restart); }
  void OnExitClicked() { Answer(Result::Exit); }
  // Escape or the device's back key: resumes, but only while resume can be chosen.
  void OnBackButton() override;
  void OnSoundToggled(bool on);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_resumeButton", _resumeButton);
    visit("_restartButton", _restartButton);
    visit("_exitButton", _exitButton);
    visit("_soundsToggle", _soundsToggle);
  }

 private:
  void Answer(Result result);

  std::shared_ptr<Result> _result = std::make_shared<Result>(Result::None);
  std::shared_ptr<UserSettings> _userSettings;
  GAME_INJECT(ModalSceneRoot, _userSettings)
};

// The scene "PauseMenu", built in code.
void RegisterPauseMenuScreen();

GAME_TYPE_NAME(PauseMenuRoot, "PauseMenuRoot")
