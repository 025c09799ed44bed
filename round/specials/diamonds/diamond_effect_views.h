#pragma once
// The scene components the diamond effects drive: the plasma ball that grows over the
// burst and implodes, the laser's spinning centre and its beams, the love burst's
// particles, and an entity view that always shows one sprite.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_handle.h"
#include "engine/core/vector3.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"
#include "engine/tween/tween_handle.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "round/effects/effect_views.h"

class PlasmaBallEffectView : public engine::Copyable<PlasmaBallEffectView> {
 public:
  float GrowingDuration = 0.3f;
  float IdleDuration = 0.f;  // not used by the animation
  float ExplosionDuration = 0.2f;
  int GemsDissolvedRowCount = 5;  // the final scale in cells; set by the effect before it starts
  float TimeScale = 1.f;

  engine::Ref<engine::GameObject> _glowingDiamond;
  engine::Ref<engine::GameObject> _plasmaBallSceneNode;
  engine::Ref<engine::GameObject> _implosion;

  float DurationUntilExplosion() const { return GrowingDuration; }
  bool IsAnimationEffectFinished = false;
  // Ends once IsAnimationEffectFinished holds (tested once per frame).
  engine::RoutinePtr WaitUntilAnimationHasFinished();
  // Kills the running sequence where it stands and reports the animation finished.
  void CancelAnimation();

  void Start() override;
  // The running sequence's callbacks reach this view: it goes with it.
  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  engine::Vector3 _fadeOutScale{0.1f, 0.1f, 0.1f};
  engine::SequenceHandle _sequence;
};

class LaserDiamondCenterEffectView : public engine::Copyable<LaserDiamondCenterEffectView> {
 public:
  engine::Ref<engine::SpriteRenderer> _centerGemRenderer;
  engine::Ref<engine::SpriteRenderer> _glowRenderer;
  float _inOutDuration = 0.3f;
  float _idleDuration = 1.f;
  engine::Vector3 _gemEndScale{1.5f, 1.5f, 1.5f};
  engine::Vector3 _glowEndScale{1.5f, 1.5f, 1.5f};
  float _timeScale = 1.f;

  bool IsAnimationEffectFinished = false;

  // Restarts the animation on this component: in and out over a tenth of the duration
  // each, held for nine tenths (0.48 s in all for 0.4).
  void Play(float duration);
  // The same animation for the caller to run.
  engine::Coroutine PlayAsync(float duration);
  // The animation with the editor's durations.
  void PreviewPlay();
  void CancelAnimation();

  void OnDestroy() override { StopInternalAnimations(); }
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void StopInternalAnimations();
  engine::Coroutine Animation(float inOut, float hold);
  std::shared_ptr<engine::RoutineHandle> _routine;
  engine::SequenceHandle _sequence;
};

class LaserDiamondLaserBeamView : public engine::Copyable<LaserDiamondLaserBeamView> {
 public:
  engine::Ref<LineObjectConnector> _lineObjectConnector;
  // MissingReferenceException without a connector.
  LineObjectConnector& LineObjectConnectorRef() const;

  void Start() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

class LoveBurstDiamondParticleSystemView : public engine::Copyable<LoveBurstDiamondParticleSystemView> {
 public:
  engine::Ref<engine::ParticleSystem> _particleSystem;
  // ArgumentNullException ("Particle System") without a particle system.
  void Execute();

  void Start() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void Require() const;
};

class StaticSpriteView : public engine::Copyable<StaticSpriteView, BaseSpriteView> {
 public:
  std::shared_ptr<const engine::Sprite> _staticSprite;
  // Shows the fixed sprite, whatever the entity.
  void SetSprite(const Entity& entity) override;
};

GAME_TYPE_NAME(PlasmaBallEffectView, "PlasmaBallEffectView")
GAME_TYPE_NAME(LaserDiamondCenterEffectView, "LaserDiamondCenterEffectView")
GAME_TYPE_NAME(LaserDiamondLaserBeamView, "LaserDiamondLaserBeamView")
GAME_TYPE_NAME(LoveBurstDiamondParticleSystemView, "LoveBurstDiamondParticleSystemView")
GAME_TYPE_NAME(StaticSpriteView, "StaticSpriteView")
