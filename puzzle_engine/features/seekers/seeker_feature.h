#pragma once
// The base of the eight seekers whose piece is made from a block match on the match's
// active cell and goes off, whatever set it off, when its type is the seeker's own.
#include <memory>
#include <string>

#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/features/bombs/explosions.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/views/view_factory.h"

enum class TriggerType : int;

class SeekerFeature : public Feature {
 public:
  Pool* pool = nullptr;
  Round* round = nullptr;
  Explosions* explosions = nullptr;
  HitEntity* hitEntity = nullptr;
  ViewFactory* viewFactory = nullptr;
  Sounds* sounds = nullptr;
  DelayedActionSystem* delayedAction = nullptr;

  explicit SeekerFeature(std::string type) : pieceType(std::move(type)) {}
  virtual ~SeekerFeature() = default;

  bool OnProcessMatch(const std::shared_ptr<Match>& match);
  bool OnTrigger(const std::shared_ptr<Entity>& piece, TriggerType type, const std::shared_ptr<Match>& match);
  std::shared_ptr<Entity> Create(IntVector2 cell);

  const std::string pieceType;

 protected:
  virtual void Execute(const std::shared_ptr<Entity>& subject) = 0;
  void Play(const Sound& sound) {
    if (sounds) sounds->PlaySound(sound);
  }
  // The cell hit of the remover itself.
  void HitOwnCell(const std::shared_ptr<Entity>& subject) { hitEntity->HitPosition(subject, 1, nullptr); }

 private:
  GAME_INJECT(Feature, pool, round, explosions, hitEntity, viewFactory, sounds, delayedAction)
};

GAME_TYPE_NAME(SeekerFeature, "SeekerFeature")
