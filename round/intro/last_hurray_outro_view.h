#pragma once
// The last hurray's logo ("LastHurrayTexts"): it spins in over the board, glows, bursts
// its particles with the LastHurray sound, and fades.
#include "engine/core/coroutine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/reference_visitor.h"
#include "puzzle_engine/kernel/view.h"

class LastHurrayOutroView : public engine::Copyable<LastHurrayOutroView, View> {
 public:
  static constexpr float _introSequenceDuration = 0.15f;
  static constexpr float _glowInDuration = 1.2f;

  bool _startAutomatically = true;
  engine::Ref<engine::SpriteRenderer> _qmLogoSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> _qmGlowSpriteRenderer;
  engine::Ref<engine::ParticleSystem> _lastHurrayParticles;
  float _startDelay = 0.25f;
  float _scaleFactor = 1.f;
  float _scaleDuration = 1.f;

  bool StartAutomatically() const { return _startAutomatically; }
  void SetStartAutomatically(bool value) { _startAutomatically = value; }
  // From the start of the sequence until the logo has its final size.
  float ReachedFinalPositionDuration() const {
    return _scaleDuration * (_startDelay + _introSequenceDuration + _glowInDuration);
  }

  // MissingComponentException "Missing Sprite component" / "Missing Particles component".
  void Awake() override;
  // The hidden start state.
  void Setup();
  engine::RoutinePtr StartSequence(float timeScale);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_qmLogoSpriteRenderer", _qmLogoSpriteRenderer);
    visit("_qmGlowSpriteRenderer", _qmGlowSpriteRenderer);
    visit("_lastHurrayParticles", _lastHurrayParticles);
  }

 private:
  engine::Coroutine Sequence(float timeScale);
};

GAME_TYPE_NAME(LastHurrayOutroView, "LastHurrayOutroView")
