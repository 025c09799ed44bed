/*
 * Leads the close button and the Escape key to the same OnCloseButtonPressed, whose Dismiss by
 * default sets the flag that ModalSceneManager::Run waits on. Transitions to Show or Resume also
 * bring the HUD and navigation bar to the states this screen asks for.
 */
#include "shell/modals/modal_scene_root.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "shell/audio/audio_manager.h"
#include "shell/modals/modal_scene_manager.h"

void ModalSceneRoot::OnPostConstruct() {
  AnimatedSceneRoot::OnPostConstruct();
  // Stays hidden until OnShowModal has wired it, as a press before that would do nothing.
  if (_closeButton) _closeButton->gameObject().SetActive(false);
}

void ModalSceneRoot::OnShowModal() {
  if (!_closeButton) return;
  auto self = engine::Ref<ModalSceneRoot>(this);
  _closeButton->onClick.AddPersistentListener([self] {
    if (self) self->OnCloseButtonPressed();
  });
  _closeButton->gameObject().SetActive(true);
}

void ModalSceneRoot::Update() {
  backPressed_ = engine::Input::GetKeyDown(engine::KeyCode::Escape);
  if (backPressed_) OnBackButton();
}

void ModalSceneRoot::OnBackButton() {
  // Escape acts only where a press on the close button would, so a modal without that button
  // ignores it.
  if (!_canvasGroup || !_canvasGroup->interactable) return;
  if (!_closeButton || !_closeButton->IsInteractable() || InputBlocked()) return;
  OnCloseButtonPressed();
}

void ModalSceneRoot::OnCloseButtonPressed() {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  // From here OnBackButton returns early, so a second Escape during the hide transition does not
  // dismiss again.
  if (_canvasGroup) _canvasGroup->interactable = false;
  Dismiss();
}

void ModalSceneRoot::BeforeTransition(SceneTransition /*from*/, SceneTransition to) {
  if (to == SceneTransition::Show || to == SceneTransition::Resume) {
    if (_hudAnimations) {
      _hudAnimations->TransitionHud(_hudTransition);
      _hudAnimations->TransitionNavBar(_navBarTransition);
    }
  } else if (to == SceneTransition::Supsend) {
    AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  }
}
