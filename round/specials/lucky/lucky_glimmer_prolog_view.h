#pragma once
// The glimmering frame that runs round the board before a lucky gem appears: a particle
// system emitting from a box the size of the visible board, and an ambient sound.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "engine/particles/particle_system.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/grid/int_vector2.h"

class LuckyGlimmerPrologView : public engine::Copyable<LuckyGlimmerPrologView> {
 public:
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::AudioSource> _ambientSound;

  // The emitter box; writes are ignored without a particle system.
  engine::Vector3 GlimmerFrameParticleSystemPosition() const;
  void SetGlimmerFrameParticleSystemPosition(engine::Vector3 position);
  engine::Vector3 GlimmerFrameParticleSystemSize() const;
  void SetGlimmerFrameParticleSystemSize(engine::Vector3 size);

  // Frames the visible board of a grid of that size (its top row hidden) and plays.
  void Run(IntVector2 boardSize);
  void Pause(bool paused);

  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

GAME_TYPE_NAME(LuckyGlimmerPrologView, "LuckyGlimmerPrologView")
