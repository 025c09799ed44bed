/*
 * Implements the state changes of a board entity: timed moves, scheduled actions and removal, and
 * the release of links. The methods mostly record times and targets against the game clock and do
 * not carry them out themselves. A move also enters the entity in the moving group, if one is
 * alive.
 */
#include "puzzle_engine/board/entity.h"

#include "engine/runtime/enum_table.h"
#include "engine/runtime/format.h"
#include "engine/runtime/int_parse.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/engine.h"

Entity::Entity() : id(nextId++) {}

// Remove(0.5) at time 10 stores 10.5: false at 10.4, true from 10.5 on. Zero means no removal is
// scheduled.
bool Entity::willBeDestroyedThisFrame() const { return timeToRemove > 0 && timeToRemove <= Engine::time; }

void Entity::Move(IntVector2 target, float duration, bool hasDelay, float delayTime) {
  if (hasDelay && !move.isWaiting) {
    // The current frame's time is added to both the wait and the time already waited, so the full
    // delay still lies ahead: with 0.2 and a frame of 0.02, 0.22 - 0.02 = 0.2.
    move.delay = (delayTime > 0 ? delayTime : DefaultMoveDelay) + Engine::deltaTime;
    move.delayTime = Engine::deltaTime;
    move.isWaiting = true;
  }
  move.target = target;
  move.active = true;
  trickled = true;
  move.time = 0;
  move.approaching = false;
  move.duration = duration;
  // The origin is the present position, so an entity redirected in mid-flight continues from where
  // it is.
  move.origin = position;
  // shared_from_this needs an entity already owned by a shared_ptr; it throws otherwise.
  if (auto group = MoveSystemLink::movingEntities.lock()) group->Ensure(shared_from_this());
}

void Entity::Move(IntVector2 start, IntVector2 target, float duration, bool hasDelay, float delayTime) {
  // Must come before the call below, which copies position into the move's origin.
  position = engine::Vector2(static_cast<float>(start.x), static_cast<float>(start.y));
  Move(target, duration, hasDelay, delayTime);
}

void Entity::After(float delay, std::function<void(const std::shared_ptr<Entity>&)> action) {
  if (!delayedActions) delayedActions = std::make_unique<std::vector<DelayedEntityAction>>();
  delayedActions->push_back(DelayedEntityAction{Engine::time + delay, std::move(action)});
}

void Entity::Remove(float delay) { timeToRemove = Engine::time + delay; }

void Entity::RemoveAnimated() {
  timeToRemove = Engine::time;
  if (auto* v = view.Get())
    if (auto* hitPoints = v->HitPoints()) hitPoints->AnimateHitpoints(0, true);
}

std::int32_t Entity::ParseConfiguration(std::int32_t defaultValue, bool acceptLowerThanDefault) const {
  std::int32_t value = 0;
  if (!engine::TryParseInt32(configuration, value)) return defaultValue;
  // With a default of 3, "5" gives 5, while "2" gives 3 unless lower values are accepted.
  if (value <= defaultValue && !acceptLowerThanDefault) return defaultValue;
  return value;
}

std::string Entity::ToString() const {
  return engine::Format("{0} {1} {2} {3}", gridPosition().ToString(), type, engine::EnumToString(color), id);
}

void Entity::ReleaseLinks() {
  swap.partner.reset();
  portal.other.reset();
  portal.queuedItem.reset();
  heatFieldComponent.triggeredHeat.reset();
  dropItem.spawnedBy.reset();
  move.syncedEntity.reset();
  multiTileBlocker.group.reset();  // the group holds its tiles
  // lockedComponents stays: a cover's removal event gives its record back to the item,
  // and the record is a bare entity that links nothing.
  replaceBy.reset();
  if (spawning) spawning->queue.clear();
  delayedActions.reset();
}

namespace EntityViewExtensions {
bool HasView(const std::shared_ptr<Entity>& e) { return e && e->view.IsAlive(); }
}  // namespace EntityViewExtensions
