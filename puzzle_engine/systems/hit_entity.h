#pragma once
// Damage on the board: hits a cell's layers from the top down (a hit-blocking piece
// shields what lies below it), its four neighbours, or one entity; lowers hit points,
// schedules removal at zero and credits the round's objectives.
//
// The fly-up of a credited piece to the objective list is drawn by the board
// presentation (ShowFlyUp); the amounts are credited here either way.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/systems/delayed_action_system.h"

class HitEntity : public Controller {
 public:
  // Seconds the fly-up takes to reach the objective list; the shown amount follows then.
  static constexpr float flyUpDuration = 0.75f;

  Grid* grid = nullptr;
  Round* round = nullptr;
  Events* events = nullptr;
  DelayedActionSystem* delayedAction = nullptr;
  IObjectiveListView* objectiveListView = nullptr;  // none without such a screen part
  // Down, left, right, up.
  std::array<IntVector2, 4> neighborOffset{IntVector2(0, -1), IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, 1)};

  // One entity: ignored unless hitable; a destructable one (that no feature protects)
  // loses up to amount hit points, is triggered once, releases its view, credits an
  // objective, and at zero is scheduled for removal at timeToRemove (now when 0). The
  // Hit event follows in every case but the first.
  void Hit(const std::shared_ptr<Entity>& entity, std::int32_t amount = 1, const std::shared_ptr<Match>& match = nullptr,
           float timeToRemove = 0);
  // The layers of the entity's cell, Flying to Field, stopping after a hit-blocking one.
  void HitPosition(const std::shared_ptr<Entity>& entity, std::int32_t amount = 1,
                   const std::shared_ptr<Match>& match = nullptr, float timeToRemove = 0);
  // The neighbour-hittable entities of the four neighbour cells inside the grid.
  void HitNeighbors(const std::shared_ptr<Entity>& entity, std::int32_t amount = 1,
                    const std::shared_ptr<Match>& match = nullptr, float timeToRemove = 0);
  void HitPositionAndNeighbors(const std::shared_ptr<Entity>& entity, std::int32_t amount = 1,
                               const std::shared_ptr<Match>& match = nullptr, float timeToRemove = 0);
  // Credits the first objective of the round that counts this entity and still needs some.
  void FulfillObjectiveIfNecessary(const std::shared_ptr<Entity>& entity, std::int32_t amount = 1);
  // The credit itself: the amount now, the shown amount when the fly-up arrives.
  void FlySpriteToObjectiveViewAndUpdateAmount(const std::shared_ptr<Entity>& entity, std::int32_t amount,
                                               const std::shared_ptr<Objective>& objective);

 protected:
  // Flies the objective's sprite from the entity to its view in the objective list.
  virtual void ShowFlyUp(const std::shared_ptr<Entity>& /*entity*/, const std::shared_ptr<Objective>& /*objective*/) {}

 private:
  IntVector2 CellOf(const Entity& entity) const { return entity.move.target; }

  GAME_INJECT(Controller, grid, round, events, delayedAction, objectiveListView)
};

GAME_TYPE_NAME(HitEntity, "HitEntity")
