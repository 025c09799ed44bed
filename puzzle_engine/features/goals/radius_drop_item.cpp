/*
 * Sets up radius targets when items are initialised and pairs them with drop items whenever a
 * piece comes to rest. Either side of a pair may be the one that arrives, so the arrival handler
 * scans the neighbours and sends both cases to one catch routine. That routine looks at the
 * spawning limit, moves the arriving piece and queues the collection of the drop item.
 */
#include "puzzle_engine/features/goals/radius_drop_item.h"

#include "puzzle_engine/grid/grid_queries.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
// Registration happens during static initialisation; the comma expression only gives the constant
// a value to hold.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<RadiusDropItem>(), true);

bool IsTarget(const std::shared_ptr<Entity>& e) {
  return e && (e->type == EntityType::DropItemRadiusMovingTarget || e->type == EntityType::DropItemRadiusTarget);
}
bool IsDropItem(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::DropItem; }
}  // namespace

void RadiusDropItem::ConfigureDropItemRadiusMovingTarget(Entity& e, std::int32_t color) {
  ConfigureDropItem(e, color);
  // Set after the shared drop item set-up, so this type stands whatever that call wrote.
  e.type = EntityType::DropItemRadiusMovingTarget;
}

void RadiusDropItem::ConfigureDropItemRadiusTarget(Entity& e) {
  e.type = EntityType::DropItemRadiusTarget;
  e.blocking = true;
  e.hitable = false;
  e.destroyOnZeroHitpoints = false;
  e.destructable = false;
}

void RadiusDropItem::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (!e) return;
  if (e->definition == EntityType::Definitions::DropItemRadiusMovingTarget)
    ConfigureDropItemRadiusMovingTarget(*e, e->ParseConfiguration(0));
  else if (e->definition == EntityType::Definitions::DropItemRadiusTarget)
    ConfigureDropItemRadiusTarget(*e);
}

std::vector<std::shared_ptr<Entity>> RadiusDropItem::Around(const Entity& e) const {
  // Without a grid, or before its item layer is set, there are no neighbours and an arrival does
  // nothing.
  if (!grid || !grid->items().isSet()) return {};
  return Extensions::GetValidElementsAround(*grid->items().entries, e.move.target);
}

std::shared_ptr<Objective> RadiusDropItem::FirstDropItemObjective() const {
  if (!round) return nullptr;
  for (const auto& objective : round->objectiveProgress)
    if (objective && objective->type == kObjective) return objective;
  return nullptr;
}

void RadiusDropItem::Catch(const std::shared_ptr<Entity>& dropItem, const std::shared_ptr<Entity>& mover, IntVector2 to) {
  // Done at the start of the catch, while this item is still uncollected and the goal still counts
  // it as needed.
  RemoveSpawningConstraints(dropItem, FirstDropItemObjective());
  mover->Move(to, kCatchDuration);
  // The wait equals the move's duration, so the collection falls at the end of the move. It is
  // queued on the drop item even when the target is the piece that moves.
  dropItem->After(kCatchDuration, [this](const std::shared_ptr<Entity>& self) { HitAndCompleteObjective(self); });
}

void RadiusDropItem::OnEntityArrived(const std::shared_ptr<Entity>& e) {
  if (IsDropItem(e)) {
    for (const auto& target : Around(*e))
      if (IsTarget(target)) Catch(e, e, target->move.target);
  } else if (e && e->type == EntityType::DropItemRadiusMovingTarget) {
    for (const auto& dropItem : Around(*e))
      if (IsDropItem(dropItem)) Catch(dropItem, e, dropItem->move.target);
  }
}

void RadiusDropItem::RemoveSpawningConstraints(const std::shared_ptr<Entity>& dropItem,
                                               const std::shared_ptr<Objective>& objective) {
  // Only a need of exactly 1 closes the limit; with 2 still needed another item may have to spawn.
  if (!dropItem || !objective || objective->NeededAmountActual() != 1 || !round || !round->currentLevel) return;
  Level& level = *round->currentLevel;
  // A level without limits (the opening handler not wired) gets its list here.
  if (!level.globalSpawningConstraints) level.globalSpawningConstraints.emplace();
  auto closing = std::make_shared<SpawningConstraints>();
  closing->definition = dropItem->definition;
  closing->configuration = dropItem->configuration;
  closing->entityConfig = closing->definition + closing->configuration;
  closing->min = 0;
  closing->max = 0;
  auto& list = *level.globalSpawningConstraints;
  // A limit for the same definition and configuration is replaced, so its old minimum goes too and
  // the list gains no second entry; otherwise the closed limit is appended.
  for (auto& limit : list)
    if (limit && limit->definition == closing->definition && limit->configuration == closing->configuration) {
      limit = closing;
      return;
    }
  list.push_back(closing);
}

void RadiusDropItem::HitAndCompleteObjective(const std::shared_ptr<Entity>& dropItem) {
  if (dropItem) Collect(dropItem);
}

void RadiusDropItem::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  std::vector<std::shared_ptr<ABrush>> brushes;
  if (auto fixed = SimpleBrush::CreateSimpleItem(EntityType::DropItemRadiusTarget,
                                                 EntityType::Definitions::DropItemRadiusTarget))
    brushes.push_back(fixed);
  if (auto moving = SimpleBrush::CreateSimpleItem(EntityType::DropItemRadiusMovingTarget,
                                                  EntityType::Definitions::DropItemRadiusMovingTarget))
    brushes.push_back(moving);
  // Either brush may be missing, so the group takes the picture of the first one that was made, or
  // none; the group itself is added even when empty.
  const auto sprite = brushes.empty() ? nullptr : brushes.front()->sprite;
  groups.push_back(std::make_shared<BrushGroup>(kBrushGroup, sprite, brushes));
}
