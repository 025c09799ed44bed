/*
 * Passes fire mode's start, stop and pause to each edge's flames, skipping empty slots, and to the
 * ambient sound. SoundOn() is asked again on each of these calls, and the sound is touched only if
 * a source is set and the setting is on.
 */
#include "round/fire_mode/magic_fire_border_view.h"

#include "puzzle_engine/kernel/board_types.h"
#include "shell/audio/audio_manager.h"

namespace {
// Initialising this constant does the registering; nothing reads its value.
[[maybe_unused]] const bool registered = (BoardTypes::Register<MagicFireBorderView>(), true);
}

bool MagicFireBorderView::SoundOn() {
  // Without the audio manager (headless tools) the setting counts as on.
  return !AudioManager::Instance() || AudioManager::IsAudioEnabled();
}

void MagicFireBorderView::Init() {
  for (auto& fire : _fires)
    if (fire) fire->RebuildFlames();
  _initialized = true;
}

void MagicFireBorderView::StartFireMode() {
  for (auto& fire : _fires)
    if (fire) fire->StartFire();
  if (_ambientSound && SoundOn()) _ambientSound->Play();
}

void MagicFireBorderView::StopFireMode() {
  for (auto& fire : _fires)
    if (fire) fire->StopFire(true);
  if (_ambientSound && SoundOn()) _ambientSound->Stop();
}

void MagicFireBorderView::PauseFireMode(bool paused) {
  for (auto& fire : _fires)
    if (fire) fire->SetPause(paused);
  if (!_ambientSound || !SoundOn()) return;
  if (paused)
    _ambientSound->Pause();
  else
    _ambientSound->UnPause();
}
