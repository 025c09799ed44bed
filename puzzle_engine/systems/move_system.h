#pragma once
// Advances every timed move one frame of board time and keeps the views in step. The
// most recently made move system is the one Entity::Move registers moving entities with;
// the link is weak, so a move with no live move system moves nothing.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/systems/arriving_system.h"

class MoveSystem : public Controller, public std::enable_shared_from_this<MoveSystem> {
 public:
  static constexpr float DefaultTimePerUnit = 0.12f;
  // The most recently made move system (weak: it dies with its injector).
  static inline std::weak_ptr<MoveSystem> instance;

  float timePerUnit = DefaultTimePerUnit;  // seconds per cell
  // Shared with Entity::Move through its weak link; owned here.
  std::shared_ptr<EntityGroup> movingEntities = std::make_shared<EntityGroup>();
  Events* events = nullptr;
  // Told of every entity whose move ended while its step is on (a library game's board).
  ArrivingSystem* arrivingSystem = nullptr;

  void OnCreated() override;
  // One step of every move, from the most recently added entity to the first.
  void ProcessMovingEntities();
  bool HasMovingEntities() const { return movingEntities->Count() > 0; }
  // Hidden while the move waits, shown otherwise, then placed at the entity's position.
  void UpdateView(const std::shared_ptr<Entity>& entity);

 private:
  GAME_INJECT(Controller, events, arrivingSystem)
};

GAME_TYPE_NAME(MoveSystem, "MoveSystem")
