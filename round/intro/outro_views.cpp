/*
 * Plays the two outro views by building tween sequences and waiting for them inside coroutines. In
 * both, Awake checks the template's references and starts the sequence itself if the view is set
 * to do so; otherwise a caller uses StartSequence. A sequence first puts its objects into a hidden
 * start state, animates them, and switches them off at the end, leaving destruction to whoever
 * created the view.
 */
#include "engine/core/quaternion.h"
#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"
#include "round/intro/last_hurray_outro_view.h"
#include "round/intro/outro_texts_view.h"
#include "shell/audio/audio_manager.h"

namespace {

// Replaces the alpha rather than multiplying it; the colour channels stay as they are.
engine::Color WithAlpha(engine::Color c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace

// ---- times-up text ------------------------------------------------------------------------

void OutroTextsView::Awake() {
  View::Awake();
  if (!_timeIsOverSceneNode) throw engine::MissingComponentException("Missing Sprite component");
  _text = _timeIsOverSceneNode->GetComponentInChildren<engine::Label>(true);
  _timeIsOverSceneNode->SetActive(false);
  if (_startAutomatically) StartCoroutine(StartSequence(1.f));
}

engine::RoutinePtr OutroTextsView::StartSequence(float timeScale) { return Sequence(timeScale).Share(); }

engine::Coroutine OutroTextsView::Sequence(float timeScale) {
  // Without a label the routine ends at once, so a caller waiting on it simply carries on.
  if (!_timeIsOverSceneNode || !_text) co_return;
  // Made transparent before the node is switched on, or the text would already show during the
  // start delay.
  _text->color = WithAlpha(_text->color, 0.f);
  _timeIsOverSceneNode->transform().localScale = _startScale;
  _timeIsOverSceneNode->SetActive(true);
  auto sequence = engine::tweens::Sequence();
  // The fades take no time, so the text appears and vanishes at a stroke and only the scale is
  // animated. With the default fields and time scale 2 that is 0 + 0.5 + 2 = 2.5 seconds.
  sequence.AppendInterval(_startDelay * timeScale)
      .Append(engine::tweens::Fade(*_text, 1.f, 0.f))
      .Append(engine::tweens::Scale(_timeIsOverSceneNode->transform(), _endScale, _inDuration * timeScale)
                  .SetEase(_scaleCurve))
      .AppendInterval(_onScreenDuration * timeScale)
      .Append(engine::tweens::Fade(*_text, 0.f, 0.f));
  co_yield sequence.WaitForCompletion();
  if (_timeIsOverSceneNode) _timeIsOverSceneNode->SetActive(false);
}

// ---- last-hurray logo -----------------------------------------------------------------------

void LastHurrayOutroView::Awake() {
  View::Awake();
  if (!_qmLogoSpriteRenderer || !_qmGlowSpriteRenderer) throw engine::MissingComponentException("Missing Sprite component");
  if (!_lastHurrayParticles) throw engine::MissingComponentException("Missing Particles component");
  // The view's own duration field serves as the time scale here, so StartSequence writes the same
  // value back. Setup is needed only in the other branch, since Sequence calls it itself.
  if (_startAutomatically)
    StartCoroutine(StartSequence(_scaleDuration));
  else
    Setup();
}

void LastHurrayOutroView::Setup() {
  auto& logo = _qmLogoSpriteRenderer->gameObject();
  // A fifth of the final size, from which the spin grows the logo.
  logo.transform().localScale = engine::Vector3(1.f, 1.f, 1.f) * (_scaleFactor * 0.2f);
  logo.transform().SetRotation(engine::Quaternion::identity());
  logo.SetActive(false);
  auto& glow = _qmGlowSpriteRenderer->gameObject();
  // The glow takes its tint from the logo and starts fully transparent.
  _qmGlowSpriteRenderer->color = WithAlpha(_qmLogoSpriteRenderer->color, 0.f);
  glow.transform().localScale = engine::Vector3(1.f, 1.f, 1.f) * _scaleFactor;
  glow.SetActive(false);
  _lastHurrayParticles->Stop(true);
}

engine::RoutinePtr LastHurrayOutroView::StartSequence(float timeScale) {
  // Set before the routine's first step so that ReachedFinalPositionDuration reads it.
  _scaleDuration = timeScale;
  return Sequence(timeScale).Share();
}

engine::Coroutine LastHurrayOutroView::Sequence(float timeScale) {
  Setup();
  _scaleDuration = timeScale;
  const float glowIn = timeScale * _glowInDuration;
  const float spin = timeScale * _introSequenceDuration;
  auto& logo = _qmLogoSpriteRenderer->gameObject();
  auto& glow = _qmGlowSpriteRenderer->gameObject();
  engine::Ref<engine::ParticleSystem> particles = _lastHurrayParticles;
  // The callbacks hold references, not the plain C++ references above, so they can tell if an
  // object was destroyed before they fire.
  engine::Ref<engine::GameObject> logoRef(&logo), glowRef(&glow);

  auto sequence = engine::tweens::Sequence();
  // With the default fields and time scale 1, the logo appears at 0.25 s, turns once while growing
  // from 0.2 to 1 by 0.4 s, swells to 1.2 with the glow by 1.6 s and shrinks to 0.9 by 1.62 s. It
  // then vanishes at once while the glow fades until 1.72 s. FastBeyond360 is what makes the full
  // turn visible, as -360 degrees is the same orientation as the start.
  sequence.AppendInterval(_startDelay)
      .AppendCallback([logoRef, glowRef] {
        if (logoRef) logoRef->SetActive(true);
        if (glowRef) glowRef->SetActive(true);
      })
      .Append(engine::tweens::LocalRotate(logo.transform(), {0.f, 0.f, -360.f}, spin, engine::RotateMode::FastBeyond360))
      .Join(engine::tweens::Scale(logo.transform(), _scaleFactor, spin))
      .AppendCallback([particles, glowIn] {
        // Played before the particle check, so the sound is heard even if the particles are gone.
        AudioManager::PlayOneShot(AudioManager::AvailableSounds::LastHurray);
        if (!particles) return;
        // Stopped before its duration is changed, then restarted so that the burst is timed to the
        // glow's rise.
        particles->Stop(true);
        particles->duration = glowIn;
        particles->Play(true);
      })
      .Append(engine::tweens::Scale(logo.transform(), _scaleFactor * 1.2f, glowIn))
      .Join(engine::tweens::Fade(*_qmGlowSpriteRenderer, 1.f, glowIn))
      .Join(engine::tweens::Scale(glow.transform(), _scaleFactor * 1.2f, glowIn))
      .Append(engine::tweens::Scale(logo.transform(), _scaleFactor * 0.9f, timeScale * 0.02f))
      .Append(engine::tweens::Fade(*_qmGlowSpriteRenderer, 0.f, timeScale * 0.1f))
      .Join(engine::tweens::Fade(*_qmLogoSpriteRenderer, 0.f, 0.f));
  co_yield sequence.WaitForCompletion();
  // The objects may have been destroyed during the wait, hence the checks.
  if (logoRef) logoRef->SetActive(false);
  if (glowRef) glowRef->SetActive(false);
}
