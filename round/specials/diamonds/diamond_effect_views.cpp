/*
 * Runs the animations of the diamond effects' scene components. The plasma ball and the laser's
 * centre each drive a tween sequence and raise IsAnimationEffectFinished at its end or on cancel,
 * which is what waiting code looks at. Both kill their tweens when destroyed, because callbacks
 * and endless spins would otherwise go on without them. The beam and love burst views only guard
 * and hand out a required reference, and the static view ignores its entity.
 */
#include "round/specials/diamonds/diamond_effect_views.h"

#include "engine/core/quaternion.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"

namespace {
engine::Vector3 Uniform(float s) { return {s, s, s}; }
}  // namespace

// Plasma ball

void PlasmaBallEffectView::Start() {
  // TimeScale multiplies durations, so 2 makes the effect take twice as long. With the defaults
  // the ball grows for 0.3 s and implodes for 0.2 s, 0.5 s in all.
  const float grow = GrowingDuration * TimeScale;
  const float explode = ExplosionDuration * TimeScale;
  // The ball's sprite is one unit wide, so a row count of 5 used as the scale makes it five cells
  // across. The count must therefore be set before Start runs.
  const float size = static_cast<float>(GemsDissolvedRowCount);
  if (_glowingDiamond) _glowingDiamond->SetActive(true);
  if (_plasmaBallSceneNode) _plasmaBallSceneNode->transform().localScale = Uniform(0.f);
  if (_implosion) _implosion->SetActive(false);
  _sequence = engine::tweens::Sequence();
  // A missing ball is replaced by an equal pause, so the implosion still begins at the same
  // moment.
  if (_plasmaBallSceneNode) _sequence.Append(engine::tweens::Scale(_plasmaBallSceneNode->transform(), Uniform(size), grow));
  else _sequence.AppendInterval(grow);
  // At full size the glow gives way to the ring, which is set to scale 5 before it is shown so
  // that it never appears at an old size.
  _sequence.AppendCallback([this] {
    if (_glowingDiamond) _glowingDiamond->SetActive(false);
    if (_implosion) {
      _implosion->transform().localScale = Uniform(5.f);
      _implosion->SetActive(true);
    }
  });
  if (_implosion) _sequence.Append(engine::tweens::Scale(_implosion->transform(), Uniform(0.f), explode));
  else _sequence.AppendInterval(explode);
  // Join runs this beside the ring's shrinking or its substitute pause, so the ball fades to a
  // tenth within the same time.
  if (_plasmaBallSceneNode)
    _sequence.Join(engine::tweens::Scale(_plasmaBallSceneNode->transform(), _fadeOutScale, explode));
  _sequence.OnComplete([this] { IsAnimationEffectFinished = true; });
}

engine::RoutinePtr PlasmaBallEffectView::WaitUntilAnimationHasFinished() {
  engine::Ref<PlasmaBallEffectView> self(this);
  // The wait also ends when the view has been destroyed; otherwise a caller would wait for a flag
  // that nobody can set any more.
  return std::make_shared<engine::WaitUntil>([self] { return !self || self->IsAnimationEffectFinished; });
}

void PlasmaBallEffectView::OnDestroy() {
  if (_sequence.IsActive()) _sequence.Kill(false);
}

void PlasmaBallEffectView::CancelAnimation() {
  if (_sequence.IsActive()) _sequence.Kill(false);
  // Kill(false) does not run the sequence to its completion, so the flag is set here to release
  // whoever waits.
  IsAnimationEffectFinished = true;
}

void PlasmaBallEffectView::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("glowingDiamond", _glowingDiamond);
  visit("plasmaBallSceneNode", _plasmaBallSceneNode);
  visit("implosion", _implosion);
}

// Laser centre

void LaserDiamondCenterEffectView::Play(float duration) {
  // Clears an earlier run first, so that two animations never drive the same transforms.
  StopInternalAnimations();
  _routine = StartCoroutine(Animation(0.1f * duration, 0.9f * duration));
}

engine::Coroutine LaserDiamondCenterEffectView::PlayAsync(float duration) {
  // This coroutine is not kept in _routine: StopInternalAnimations ends its tweens, but the caller
  // owns the routine itself.
  return Animation(0.1f * duration, 0.9f * duration);
}

void LaserDiamondCenterEffectView::PreviewPlay() {
  StopInternalAnimations();
  _routine = StartCoroutine(Animation(_inOutDuration * _timeScale, _timeScale * _idleDuration));
}

void LaserDiamondCenterEffectView::CancelAnimation() {
  StopInternalAnimations();
  IsAnimationEffectFinished = true;
}

void LaserDiamondCenterEffectView::StopInternalAnimations() {
  // The coroutine goes first, so it cannot resume and finish when its sequence is killed. The
  // spins are not part of the sequence and have to be killed through their transforms.
  if (_routine) StopCoroutine(_routine);
  _routine.reset();
  if (_sequence.IsActive()) _sequence.Kill(false);
  if (_centerGemRenderer) engine::tweens::Kill(&_centerGemRenderer->transform());
  if (_glowRenderer) engine::tweens::Kill(&_glowRenderer->transform());
}

engine::Coroutine LaserDiamondCenterEffectView::Animation(float inOut, float hold) {
  IsAnimationEffectFinished = false;
  engine::Transform* gem = _centerGemRenderer ? &_centerGemRenderer->transform() : nullptr;
  engine::Transform* glow = _glowRenderer ? &_glowRenderer->transform() : nullptr;
  if (gem) {
    gem->localRotation = engine::Quaternion::identity();
    // Endless turns at two a second for the gem, and five a second the other way for the glow. A
    // full turn ends where it began, hence the mode that allows 360 degrees.
    engine::tweens::LocalRotate(*gem, {0.f, 0.f, 360.f}, 0.5f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
  }
  if (glow) {
    glow->localRotation = engine::Quaternion::identity();
    engine::tweens::LocalRotate(*glow, {0.f, 0.f, -360.f}, 0.2f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    glow->gameObject().SetActive(true);
    glow->localScale = Uniform(0.f);
  }
  if (gem) {
    gem->gameObject().SetActive(true);
    gem->localScale = Uniform(1.f);
  }
  // Gem and glow grow one after the other, then hold, then shrink together. For Play(0.4) that is
  // 0.04 + 0.04 + 0.36 + 0.04 = 0.48 s.
  _sequence = engine::tweens::Sequence();
  if (gem) _sequence.Append(engine::tweens::Scale(*gem, _gemEndScale, inOut));
  if (glow) _sequence.Append(engine::tweens::Scale(*glow, _glowEndScale, inOut));
  _sequence.AppendInterval(hold);
  if (gem) _sequence.Append(engine::tweens::Scale(*gem, Uniform(0.f), inOut));
  if (glow) {
    // Without a gem the step before this is the hold, and joining it would shrink the glow during
    // the hold, so the glow gets its own step.
    if (gem) _sequence.Join(engine::tweens::Scale(*glow, Uniform(0.f), inOut));
    else _sequence.Append(engine::tweens::Scale(*glow, Uniform(0.f), inOut));
  }
  const engine::RoutinePtr done = _sequence.WaitForCompletion();
  co_yield done;
  IsAnimationEffectFinished = true;
  // The spins loop forever and would outlast the sequence.
  if (gem) engine::tweens::Kill(gem);
  if (glow) engine::tweens::Kill(glow);
}

void LaserDiamondCenterEffectView::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("centerGemRenderer", _centerGemRenderer);
  visit("glowRenderer", _glowRenderer);
}

// Laser beam

LineObjectConnector& LaserDiamondLaserBeamView::LineObjectConnectorRef() const {
  if (!_lineObjectConnector)
    throw engine::MissingReferenceException("LaserDiamondLaserBeamView Failure: no line object connector reference defined!");
  return *_lineObjectConnector;
}

// Called only for its check, so a template without a connector fails at start rather than at the
// first shot.
void LaserDiamondLaserBeamView::Start() { LineObjectConnectorRef(); }

void LaserDiamondLaserBeamView::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("lineObjectConnector", _lineObjectConnector);
}

// Love burst

void LoveBurstDiamondParticleSystemView::Require() const {
  if (!_particleSystem)
    throw engine::ArgumentNullException("Particle System", "LoveBurstDiamondParticleSystemView Failure: No particle system assigned!");
}

void LoveBurstDiamondParticleSystemView::Start() { Require(); }

void LoveBurstDiamondParticleSystemView::Execute() {
  // Checked again because the reference can have gone since Start.
  Require();
  _particleSystem->Play();
}

void LoveBurstDiamondParticleSystemView::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("particleSystem", _particleSystem);
}

// Static sprite

void StaticSpriteView::SetSprite(const Entity& /*entity*/) {
  if (SpriteRenderer) SpriteRenderer->sprite = _staticSprite;
}
