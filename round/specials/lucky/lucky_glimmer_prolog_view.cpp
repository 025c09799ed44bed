/*
 * Fits a particle emitter's box to the board, then starts, pauses and resumes the emitter together
 * with an ambient sound. Run sets the box before it calls Play, so the first particles already
 * come from the right place. Either reference may be unset, and the sound also depends on the
 * audio switch, which is asked again on each call.
 */
#include "round/specials/lucky/lucky_glimmer_prolog_view.h"

#include "engine/core/reference_visitor.h"
#include "shell/audio/audio_manager.h"

namespace {
bool AudioEnabled() { return AudioManager::Instance() && AudioManager::IsAudioEnabled(); }
}  // namespace

engine::Vector3 LuckyGlimmerPrologView::GlimmerFrameParticleSystemPosition() const {
  return _particleSystem ? _particleSystem->shapePosition : engine::Vector3{};
}

void LuckyGlimmerPrologView::SetGlimmerFrameParticleSystemPosition(engine::Vector3 position) {
  if (_particleSystem) _particleSystem->shapePosition = position;
}

engine::Vector3 LuckyGlimmerPrologView::GlimmerFrameParticleSystemSize() const {
  return _particleSystem ? _particleSystem->shapeScale : engine::Vector3{};
}

void LuckyGlimmerPrologView::SetGlimmerFrameParticleSystemSize(engine::Vector3 size) {
  if (_particleSystem) _particleSystem->shapeScale = size;
}

void LuckyGlimmerPrologView::Run(IntVector2 boardSize) {
  const float w = static_cast<float>(boardSize.x);
  const float h = static_cast<float>(boardSize.y);
  // Cells are centred on whole coordinates and the hidden top row is left out. A 7 by 9 grid gives
  // centre (3, 3.5) and size 7.1 by 8.1, which is eight visible rows plus a margin of 0.05 on each
  // side.
  SetGlimmerFrameParticleSystemPosition({(w - 1.f) * 0.5f, (h - 2.f) * 0.5f, 0.f});
  SetGlimmerFrameParticleSystemSize({w + 0.1f, h - 0.9f, 0.f});
  if (_particleSystem) _particleSystem->Play();
  if (_ambientSound && AudioEnabled()) _ambientSound->Play();
}

void LuckyGlimmerPrologView::Pause(bool paused) {
  if (paused) {
    if (_particleSystem && _particleSystem->isPlaying()) _particleSystem->Pause();
    if (_ambientSound && AudioEnabled() && _ambientSound->isPlaying()) _ambientSound->Pause();
  } else {
    // Only a paused system is resumed, so lifting a pause does not start an emitter that was never
    // run or has finished.
    if (_particleSystem && _particleSystem->isPaused()) _particleSystem->Play();
    if (_ambientSound && AudioEnabled() && !_ambientSound->isPlaying()) _ambientSound->UnPause();
  }
}

void LuckyGlimmerPrologView::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("particleSystem", _particleSystem, false);
  visit("ambientSound", _ambientSound, false);
}
