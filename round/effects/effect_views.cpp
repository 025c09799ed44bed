/*
 * The highlight's fades and the coin's flight are handed to tweens, so those calls return at once
 * and the end arrives later in a callback, while the connector recomputes its own transform on
 * every Update. A highlight's finish handler has to be in place before an instant show, which
 * reports during the call itself. The coin's Run reads the target that Init stored, so Init comes
 * first.
 */
#include "round/effects/effect_views.h"

#include <cmath>

#include "engine/core/reference_visitor.h"
#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"

void QMExplosionView::Play() {
  for (auto& system : _listParticleEffects)
    if (system) system->Play();
}

void QMExplosionView::PlayWitDuration(float /*duration*/) {
  for (auto& system : _listParticleEffects) {
    if (!system) continue;
    system->Stop(true);
    system->duration = 1.f;
    system->looping = false;
    system->Play();
  }
}

void QMExplosionView::VisitReferences(engine::ReferenceVisitor& visit) {
  for (auto& system : _listParticleEffects) visit("particles", system);
}

void GemHighlightEffectView::ShowInternal(const Entity& /*entity*/, bool instant) {
  // Without a sprite there is nothing to fade, and the finish handler is not called either.
  if (!SpriteRenderer) return;
  if (instant) {
    SpriteRenderer->color = engine::Color(1.f, 1.f, 1.f, 1.f);
    Finished();
    return;
  }
  SpriteRenderer->color = engine::Color(1.f, 1.f, 1.f, 0.f);
  Sequence = engine::tweens::Fade(*SpriteRenderer, 1.f, FadeDuration).OnComplete([this] { Finished(); });
}

// Fades from whatever alpha the sprite has now and reports through the same handler as a show,
// which receives only the object and so cannot tell the two apart by its argument.
void GemHighlightEffectView::HideInternal() {
  if (!SpriteRenderer) return;
  Sequence = engine::tweens::Fade(*SpriteRenderer, 0.f, FadeDuration).OnComplete([this] { Finished(); });
}

void GemHighlightEffectView::Finished() {
  if (_onFinished) _onFinished(gameObject());
}

void GemHighlightEffectView::OnDisable() {
  // A fade still running at switch-off is completed before it is killed, so it does not go on
  // running for a disabled object.
  if (Sequence.IsActive()) {
    Sequence.Complete();
    Sequence.Kill();
  }
}

void LineObjectConnector::Start() {
  if (!_origin) throw engine::MissingFieldException("Origin: No object for the origion point defined!");
  if (!_targetObject) throw engine::MissingFieldException("TargetObject: No object for the target point defined!");
  // An assigned renderer wins; the object's own one is only the fallback, and the exception
  // follows when both are missing.
  if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!_spriteRenderer) throw engine::MissingFieldException("SpriteRenderer: No sprite renderer assigned to the connector!");
}

void LineObjectConnector::Update() {
  if (!_origin || !_targetObject) return;
  const engine::Vector3 from = _origin->transform().position();
  const engine::Vector3 to = _targetObject->transform().position();
  _direction = {to.x - from.x, to.y - from.y, to.z - from.z};
  const float distance =
      std::sqrt(_direction.x * _direction.x + _direction.y * _direction.y + _direction.z * _direction.z);
  // Our sprites have a fixed size: the scale makes the sprite _width wide and as long as
  // the distance in the world, whatever the parents' scale.
  if (_spriteRenderer && _spriteRenderer->sprite) {
    // For a sprite of 0.5 by 2 units, _width 1, a distance of 6 and a parent scale of 2, the local
    // scale becomes 1 by 1.5, which is 1 by 6 in the world. The zero checks keep the divisions
    // valid; when one fails, the old scale stays.
    const engine::Vector2 native = _spriteRenderer->sprite->size();
    const engine::Transform* parent = transform().parent();
    const engine::Vector3 parentScale = parent ? parent->lossyScale() : engine::Vector3{1.f, 1.f, 1.f};
    if (native.x > 0.f && native.y > 0.f && parentScale.x != 0.f && parentScale.y != 0.f)
      transform().localScale = {_width / native.x / parentScale.x, distance / native.y / parentScale.y,
                                transform().localScale.z};
  }
  transform().SetPosition({from.x + _direction.x * 0.5f, from.y + _direction.y * 0.5f, from.z + _direction.z * 0.5f});
  // The arctangent of the quotient, as the original works it out (not the two-argument form).
  _rotation.z = _direction.y == 0.f ? 90.f : -57.29578f * std::atan(_direction.x / _direction.y);
  // A direction of (1, 1) gives -45 degrees, which tips the sprite's upright axis onto the line.
  // (-1, -1) gives the same angle, as only the quotient counts, and a level line takes 90 without
  // dividing by zero.
  transform().localRotation = engine::Quaternion::Euler(_rotation.x, _rotation.y, _rotation.z);
}

void LineObjectConnector::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("origin", _origin);
  visit("targetObject", _targetObject);
  visit("spriteRenderer", _spriteRenderer);
}

void FrenzyCoinView::Init(engine::Vector3 from, engine::Vector3 target) {
  gameObject().SetActive(true);
  transform().SetPosition(from);
  _targetPosition = target;
}

void FrenzyCoinView::Run() {
  auto sequence = engine::tweens::Sequence();
  sequence.AppendInterval(0.2f).Append(engine::tweens::Move(transform(), _targetPosition, 2.5f)).AppendCallback([this] {
    gameObject().SetActive(false);
  });
}
