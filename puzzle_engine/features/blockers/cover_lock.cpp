/*
 * Switches off a chosen set of an item's flags while a cover lies on it and puts them back later.
 * Lock saves the old values in an entity held by the cover and then clears them on the item;
 * Restore and ReleaseLater copy that record onto an item again. Locking and releasing must use the
 * same mask, because a flag that was not recorded would come back with a fresh entity's default.
 */
#include "puzzle_engine/features/blockers/cover_lock.h"

#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/systems/arriving_system.h"

namespace CoverLock {

namespace {
// Handles the same flags as CopyFlags, and the two must stay in step: a new flag missing here
// would be recorded but not switched off, and one missing there would be switched off but not
// given back.
void Set(Entity& e, std::uint32_t flags, bool value) {
  if (flags & kTargetable) e.colorRemover.targetable = value;
  if (flags & kHittableByNeighbors) e.hittableByNeighbors = value;
  if (flags & kTrickling) e.trickling = value;
  if (flags & kTriggerByDoubleTapping) e.triggerByDoubleTapping = value;
  if (flags & kInteractable) e.interactable = value;
  if (flags & kPossibleSpawnPosition) e.possibleSpawnPosition = value;
  if (flags & kMatchable) e.matchable = value;
  if (flags & kCanBeReshuffled) e.canBeReshuffled = value;
}
}  // namespace

void CopyFlags(const Entity& source, Entity& target, std::uint32_t flags) {
  if (flags & kTargetable) target.colorRemover.targetable = source.colorRemover.targetable;
  if (flags & kHittableByNeighbors) target.hittableByNeighbors = source.hittableByNeighbors;
  if (flags & kTrickling) target.trickling = source.trickling;
  if (flags & kTriggerByDoubleTapping) target.triggerByDoubleTapping = source.triggerByDoubleTapping;
  if (flags & kInteractable) target.interactable = source.interactable;
  if (flags & kPossibleSpawnPosition) target.possibleSpawnPosition = source.possibleSpawnPosition;
  if (flags & kMatchable) target.matchable = source.matchable;
  if (flags & kCanBeReshuffled) target.canBeReshuffled = source.canBeReshuffled;
}

void Lock(Entity& cover, Entity& item, std::uint32_t flags) {
  auto record = std::make_shared<Entity>();
  CopyFlags(item, *record, flags);
  // These two overwrite what CopyFlags took and are recorded whatever the mask says. With
  // kChainFlags, which lacks kMatchable, the matchable value is stored but not copied back.
  record->interactable = item.canInteract();
  record->matchable = item.canMatch();
  cover.lockedComponents = record;
  // Clearing comes last, since the record needs the old values. Locking an already locked item
  // again would record false for these flags and lose the originals.
  Set(item, flags, false);
}

void Restore(const Entity& cover, Entity& item, std::uint32_t flags) {
  if (cover.lockedComponents) CopyFlags(*cover.lockedComponents, item, flags);
}

std::shared_ptr<Entity> ItemUnder(const Entity& cover, const Grid& grid) {
  const IntVector2 cell = cover.move.target;
  // The bounds check comes before the grid is read, so a cover whose target lies off the board
  // gives null.
  return grid.IsValidPosition(cell) ? grid.GetItem(cell) : nullptr;
}

void LockAll(const Pool& pool, const std::string& type, std::uint32_t flags, const Grid& grid) {
  for (const auto& cover : pool)
    if (cover && cover->layer == Layer::Cover && cover->type == type)
      if (auto item = ItemUnder(*cover, grid)) Lock(*cover, *item, flags);
}

void ReleaseLater(const Entity& cover, const Grid& grid, ArrivingSystem* arrivingSystem, std::uint32_t flags) {
  auto item = ItemUnder(cover, grid);
  // With no item on the cell nothing is scheduled, so an item that lands there later is not
  // touched by this release.
  if (!item) return;
  // The action keeps the record alive by itself, so the cover may be gone before the delay ends.
  // The arriving system is held as a plain pointer and has to outlive the delay.
  std::shared_ptr<Entity> record = cover.lockedComponents;
  item->After(kReleaseDelay, [record, arrivingSystem, flags](const std::shared_ptr<Entity>& self) {
    // The flags go back before the item joins the arrivals, so it is not looked at there while
    // still locked.
    if (record) CopyFlags(*record, *self, flags);
    if (arrivingSystem) arrivingSystem->Add(self);
  });
}

FilterRules BoxFilters() {
  return {FilterRule::Create(Layer::Item, std::nullopt, FilterRule::Type::NotAllowed,
                             {EntityType::Dirt, EntityType::StaticBlocker, EntityType::StrongTricklingBlocker,
                              EntityType::StrongStaticBlocker}),
          FilterRule::Create(Layer::Field, std::nullopt, FilterRule::Type::Allowed,
                             {EntityType::BackgroundField, EntityType::HeatField}),
          FilterRule::Create(Layer::Item, std::string("o"), FilterRule::Type::IsEmpty, {})};
}

}  // namespace CoverLock
