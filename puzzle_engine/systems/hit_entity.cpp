/*
 * Carries damage from a cell or its neighbours to single entities, and from there to the round's
 * objectives. The position and neighbour methods only choose targets and pass them to Hit, which
 * lowers hit points, sends the events and sets the removal time. Points really lost go on to
 * FulfillObjectiveIfNecessary, whose credit counts at once while the shown amount waits in the
 * delayed actions. A missing round only skips the credit, but the grid, events and delayed actions
 * are used without a check and must be injected.
 */
#include "puzzle_engine/systems/hit_entity.h"

#include <algorithm>

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/systems/trigger_type.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<HitEntity>(), true);
}  // namespace

void HitEntity::Hit(const std::shared_ptr<Entity>& entity, std::int32_t amount, const std::shared_ptr<Match>& match,
                    float timeToRemove) {
  if (!entity || !entity->hitable) return;
  if (entity->destructable && events->CanBeDestroyed(entity, match)) {
    // Limits the loss to the points left: an amount of 3 on 2 hit points takes 2, and the
    // objective is credited with 2.
    const std::int32_t limited = std::min(amount, entity->hitpoints);
    if (limited > 0 && entity->hitpoints > 0) {
      entity->hitpoints -= limited;
      if (entity->triggerByHitting && !entity->triggered) {
        // Set before the event, so a handler that hits this entity again does not trigger it
        // twice.
        entity->triggered = true;
        events->Trigger(entity, TriggerType::Hitpoint, match);
      }
      if (EntityView* view = entity->view.Get()) view->DestroyView();
      FulfillObjectiveIfNecessary(entity, limited);
    }
    // An entity already due for removal keeps its first time, so later hits cannot postpone it.
    if (entity->hitpoints <= 0 && entity->destroyOnZeroHitpoints && !entity->willBeDestroyed())
      entity->timeToRemove = timeToRemove > 0 ? timeToRemove : Engine::time;
  }
  events->Hit(entity, match);
}

void HitEntity::HitPosition(const std::shared_ptr<Entity>& entity, std::int32_t amount,
                            const std::shared_ptr<Match>& match, float timeToRemove) {
  if (!entity) return;
  const IntVector2 cell = CellOf(*entity);
  for (Layer layer : {Layer::Flying, Layer::Cover, Layer::Item, Layer::Field}) {
    // The entity itself stands for its own layer, whatever the grid holds there.
    const std::shared_ptr<Entity> target = layer == entity->layer ? entity : grid->GetEntityIfValid(layer, cell);
    if (!target) continue;
    Hit(target, amount, match, timeToRemove);
    // Tested after the hit, so the blocking piece takes the damage itself.
    if (target->hitBlocking) break;
  }
}

void HitEntity::HitNeighbors(const std::shared_ptr<Entity>& entity, std::int32_t amount,
                             const std::shared_ptr<Match>& match, float timeToRemove) {
  if (!entity) return;
  const IntVector2 cell = CellOf(*entity);
  for (IntVector2 offset : neighborOffset) {
    const IntVector2 neighbour(cell.x + offset.x, cell.y + offset.y);
    if (!grid->IsValidPosition(neighbour)) continue;
    for (Layer layer : {Layer::Field, Layer::Item, Layer::Cover, Layer::Flying}) {
      const std::shared_ptr<Entity> target = grid->GetEntity(layer, neighbour);
      if (target && target->hittableByNeighbors) Hit(target, amount, match, timeToRemove);
    }
  }
}

void HitEntity::HitPositionAndNeighbors(const std::shared_ptr<Entity>& entity, std::int32_t amount,
                                        const std::shared_ptr<Match>& match, float timeToRemove) {
  HitPosition(entity, amount, match, timeToRemove);
  HitNeighbors(entity, amount, match, timeToRemove);
}

void HitEntity::FulfillObjectiveIfNecessary(const std::shared_ptr<Entity>& entity, std::int32_t amount) {
  if (!entity || !round) return;
  const std::string& key = entity->objectiveType.empty() ? entity->type : entity->objectiveType;
  for (const auto& objective : round->objectiveProgress) {
    if (!objective || objective->type != key) continue;
    // An objective of colour Random accepts a piece of any colour.
    if (objective->color != entity->color && objective->color != EntityColor::Random) continue;
    if (objective->NeededAmountActual() <= 0) continue;
    FlySpriteToObjectiveViewAndUpdateAmount(entity, amount, objective);
    return;
  }
}

void HitEntity::FlySpriteToObjectiveViewAndUpdateAmount(const std::shared_ptr<Entity>& entity, std::int32_t amount,
                                                        const std::shared_ptr<Objective>& objective) {
  if (!objective) return;
  ShowFlyUp(entity, objective);
  objective->currentAmount += amount;
  // The entry goes into the global list and holds the objective, so it does not depend on the hit
  // entity still being there when the fly-up ends.
  delayedAction->After(flyUpDuration, [objective, amount] { objective->currentAmountVisual += amount; });
}
