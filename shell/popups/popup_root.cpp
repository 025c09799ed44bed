/*
 * Fills the message popup and the prompt and reacts to their buttons. Configure connects the
 * buttons once the scene is loaded; a press then records the answer, if there is one, and calls
 * Dismiss, which lets the waiting command go on.
 */
#include "shell/popups/popup_root.h"

#include "engine/platform/platform_actions.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localization_service.h"

void PopupRoot::Configure(const std::string& bodyText, PopupType popupType) {
  if (_bodyText) _bodyText->text = bodyText;
  if (_buttonText) _buttonText->text = L::Format("button_ok");
  if (_button) {
    auto self = engine::Ref<PopupRoot>(this);
    _button->onClick.AddPersistentListener([self] {
      if (self) self->OnButtonPressed();
    });
  }
  if (_decorationImage && _popupSprites) {
    // A kind without a mapping clears the picture.
    const auto* mapping = _popupSprites->GetPopupSpriteMapping(popupType);
    _decorationImage->sprite = mapping ? mapping->PopupImage : nullptr;
  }
}

void PopupRoot::OnButtonPressed() {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  // Blocks the group first, so that a second quick tap cannot press the button again while the
  // popup closes.
  if (_canvasGroup) _canvasGroup->interactable = false;
  Dismiss();
}

void PromptPopupRoot::Configure() {
  auto self = engine::Ref<PromptPopupRoot>(this);
  if (_yesButton)
    _yesButton->onClick.AddPersistentListener([self] {
      if (self) self->OnYesButtonPressed();
    });
  if (_noButton)
    _noButton->onClick.AddPersistentListener([self] {
      if (self) self->OnNoButtonPressed();
    });
}

void PromptPopupRoot::Answer(bool yes) {
  Successful = yes;
  *answer = yes;
}

void PromptPopupRoot::OnYesButtonPressed() {
  // The answer is stored before Dismiss, because the waiting command reads it once the popup has
  // gone.
  Answer(true);
  Dismiss();
  engine::Platform::MoveToBackground();
}

void PromptPopupRoot::OnNoButtonPressed() {
  Answer(false);
  Dismiss();
}

void PromptPopupRoot::OnBackButton() {
  // The back key counts as no only while the player could press the No button itself.
  if (!_canvasGroup || !_canvasGroup->interactable) return;
  if (!_noButton || !_noButton->IsInteractable()) return;
  Answer(false);
  Dismiss();
}
