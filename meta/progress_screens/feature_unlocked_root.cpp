/*
 * Fills the screen's widgets from the entry found for a feature and then serves its single button.
 * Configure stores the choice between playing and closing, the button's listener reads that choice
 * on each press, and the play path dismisses the screen before it hands a waiting routine to the
 * runner.
 */
#include "meta/progress_screens/feature_unlocked_root.h"

#include "meta/progress_screens/play_funnel_round.h"
#include "shell/localization/localization_service.h"

void FeatureUnlockedRoot::Configure(GameFeature feature, bool mainMenuUnlocked) {
  const LevelUpUnlockedFeatures::Entry* entry = _featureUnlocked ? _featureUnlocked->GetEntry(feature) : nullptr;
  if (entry) {
    if (FeatureUnlockedTitleText) FeatureUnlockedTitleText->text = L::Format(entry->TitleKey);
    if (FeatureUnlockedDescriptionText) FeatureUnlockedDescriptionText->text = L::Format(entry->DescriptionKey);
    if (FeatureUnlockedImage) FeatureUnlockedImage->sprite = entry->Sprite;
  }
  _playOnPress = !mainMenuUnlocked;
  if (ButtonText) ButtonText->text = L::Format(mainMenuUnlocked ? "button_ok" : "button_play");
  // Keeps a repeated Configure from adding a second listener; the first one already reads the
  // current _playOnPress.
  if (Button && !_listening) {
    _listening = true;
    Button->onClick.AddPersistentListener([self = engine::Ref<FeatureUnlockedRoot>(this)] {
      if (!self || self->Dismissed()) return;
      if (self->_playOnPress)
        self->OnPlayButtonPressed();
      else
        self->Dismiss();
    });
  }
}

void FeatureUnlockedRoot::OnPlayButtonPressed() {
  Dismiss();
  // Started on the injected runner, not on this screen, because the routine waits until the
  // screen's instance is gone.
  if (_coroutineRunner) _coroutineRunner->StartRoutine(PlayGameWithDelay());
}

engine::RoutinePtr FeatureUnlockedRoot::PlayGameWithDelay() {
  return PlayFunnelRoundOnceGone<FeatureUnlockedRoot>(_commandFactory, _gameFeatures).Share();
}

void FeatureUnlockedRoot::Dismiss() {
  if (_canvasGroup) _canvasGroup->interactable = false;
  ModalSceneRoot::Dismiss();
}
