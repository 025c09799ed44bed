#pragma once
// Reusable effect views the round's pieces create and drive: a set of particle systems
// played together, a highlight fading in and out on a gem, a sprite stretched between two
// objects, and the coin icon's short flight.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/vector3.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_handle.h"
#include "engine/runtime/type_name.h"

class Entity;

class QMExplosionView : public engine::Copyable<QMExplosionView> {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> _listParticleEffects;

  void Play();
  // Each system restarted for one second, not looping (the argument does not change it).
  void PlayWitDuration(float duration);
  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

class IEffectView {
 public:
  virtual ~IEffectView() = default;
  virtual std::function<void(engine::GameObject&)>& OnEffectFinishedHandler() = 0;
};

class GemHighlightEffectView : public engine::Copyable<GemHighlightEffectView>, public IEffectView {
 public:
  static constexpr float FadeInDelay = 1.0f;
  float FadeDuration = 0.25f;
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;

  std::function<void(engine::GameObject&)>& OnEffectFinishedHandler() override { return _onFinished; }
  void Show(const Entity& entity, bool instant) { ShowInternal(entity, instant); }
  void Hide() { HideInternal(); }

  void Awake() override { SpriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true); }
  void OnDisable() override;

 protected:
  virtual void ShowInternal(const Entity& entity, bool instant);
  virtual void HideInternal();

 private:
  void Finished();
  std::function<void(engine::GameObject&)> _onFinished;
  engine::TweenHandle Sequence;
};

class LineObjectConnector : public engine::Copyable<LineObjectConnector> {
 public:
  engine::Ref<engine::GameObject> _origin;
  engine::Ref<engine::GameObject> _targetObject;
  float _width = 1.f;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Vector3 _rotation;  // only z is written

  engine::Ref<engine::GameObject> Origin() const { return _origin; }
  void SetOrigin(engine::Ref<engine::GameObject> origin) { _origin = std::move(origin); }
  engine::Ref<engine::GameObject> TargetObject() const { return _targetObject; }
  void SetTargetObject(engine::Ref<engine::GameObject> target) { _targetObject = std::move(target); }
  engine::Vector3 Direction() const { return _direction; }

  // MissingFieldException for a missing origin, target or sprite.
  void Start() override;
  void Update() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  engine::Vector3 _direction;
};

class FrenzyCoinView : public engine::Copyable<FrenzyCoinView> {
 public:
  void Init(engine::Vector3 from, engine::Vector3 target);
  // Waits 0.2 s, moves to the target in 2.5 s, then switches itself off.
  void Run();

 private:
  engine::Vector3 _targetPosition;
};

GAME_TYPE_NAME(QMExplosionView, "QMExplosionView")
GAME_TYPE_NAME(GemHighlightEffectView, "GemHighlightEffectView")
GAME_TYPE_NAME(LineObjectConnector, "LineObjectConnector")
GAME_TYPE_NAME(FrenzyCoinView, "FrenzyCoinView")
