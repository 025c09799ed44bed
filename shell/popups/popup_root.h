#pragma once
// The message popup (scene "Popup"): one localized text, a picture for the kind of
// message and an OK button.
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/popups/popup_sprites.h"

class PopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(PopupRoot)
 public:
  engine::Ref<engine::Image> _decorationImage;
  engine::Ref<engine::Label> _bodyText;
  engine::Ref<engine::Label> _buttonText;
  engine::Ref<engine::Button> _button;
  std::shared_ptr<PopupSprites> _popupSprites;

  // bodyText is shown as given (callers localize it).
  void Configure(const std::string& bodyText, PopupType popupType);
  void OnButtonPressed();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_decorationImage", _decorationImage);
    visit("_bodyText", _bodyText);
    visit("_buttonText", _buttonText);
    visit("_button", _button);
  }
};

// The yes/no prompt (scene "PromptPopup"); its texts are part of the scene.
class PromptPopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(PromptPopupRoot)
 public:
  engine::Ref<engine::Button> _yesButton;
  engine::Ref<engine::Button> _noButton;
  bool Successful = false;
  // Successful as it was last set, readable after the screen was unloaded.
  std::shared_ptr<bool> answer = std::make_shared<bool>(false);

  void Configure();
  // Yes also sends the game to the background at once.
  void OnYesButtonPressed();
  void OnNoButtonPressed();
  void OnBackButton() override;

 private:
  void Answer(bool yes);
 public:

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_yesButton", _yesButton);
    visit("_noButton", _noButton);
  }
};

GAME_TYPE_NAME(PopupRoot, "PopupRoot")
GAME_TYPE_NAME(PromptPopupRoot, "PromptPopupRoot")
