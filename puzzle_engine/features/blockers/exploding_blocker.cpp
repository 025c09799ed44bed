/*
 * Runs a swappable, falling blocker whose hits spread to the cells around it, so that one hit can
 * travel through a group. Configure leaves a new piece closed to hits, and it is opened either
 * when the level is set up or some time after it lands. OnHit stamps the time and schedules
 * Spread, which sends a hit through HitCell to each valid neighbouring cell. Other blockers of the
 * kind hit that way spread in their turn.
 */
#include "puzzle_engine/features/blockers/exploding_blocker.h"

#include "engine/core/quaternion.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/features/blockers/blocker_rules.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/util/obj.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ExplodingBlocker>(), true);

bool IsExploding(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::ExplodingBlocker; }

void MakeHitable(Entity& e) {
  e.hitable = true;
  e.hittableByNeighbors = true;
}
}  // namespace

void ExplodingBlocker::OnCreated() {
  Feature::OnCreated();
  // Only a handle is kept at this point; ShowHitEffect resolves it to the blueprint when a hit is
  // shown.
  hitEffectBlueprint = AssetLoader::LoadLater<engine::GameObject>(kHitEffect, ".blueprint", true);
}

void ExplodingBlocker::Configure(Entity& e) {
  e.type = EntityType::ExplodingBlocker;
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.trickling = true;
  e.swappable = true;
  e.colorRemover.targetable = true;
  // Keeps a freshly spawned piece closed to hits until MakeHitable runs: from OnLevelInitialized
  // for pieces already in the pool then, or from the delayed action in OnEntityArrived for later
  // ones.
  e.hitable = false;
}

void ExplodingBlocker::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::ExplodingBlocker) Configure(*e);
}

void ExplodingBlocker::OnLevelInitialized() {
  if (!pool) return;
  for (const auto& e : *pool)
    if (IsExploding(e)) MakeHitable(*e);
}

void ExplodingBlocker::OnEntityArrived(const std::shared_ptr<Entity>& e) {
  if (!IsExploding(e)) return;
  // A weak reference lets the piece be removed during the wait, after which the action does
  // nothing. The spread in OnHit holds its piece strongly instead, because it still needs the cell
  // after the removal.
  std::weak_ptr<Entity> arrived = e;
  if (delayedAction)
    delayedAction->After(spawnHitDelay, [arrived] {
      if (auto self = arrived.lock()) MakeHitable(*self);
    });
}

void ExplodingBlocker::OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match) {
  if (!IsExploding(e)) return;
  // Stamped before the call below, because HitCell compares this time with the current one when it
  // finds such a blocker on the cell.
  e->explodingBlocker.lastHitTime = Engine::time;
  // A hit that comes without a match, or from a match whose active piece is itself an exploding
  // blocker, skips this extra hit on the own cell and only spreads.
  if (match && !IsExploding(match->activeEntity)) HitCell(e->move.target);
  // A board action, not the piece's: the spread still comes when the hit removed it, so
  // neighbours keep hitting each other until all are gone.
  if (delayedAction) delayedAction->After(spreadDelay, [this, e] { Spread(e->move.target); });
  ShowHitEffect(*e);
}

void ExplodingBlocker::Spread(IntVector2 cell) {
  if (!grid) return;
  for (IntVector2 direction : grid->allDirections) {
    // Directions are offsets from the hit cell, so on the left edge an offset of (-1, 0) from (0,
    // 2) gives (-1, 2), which the check drops.
    const IntVector2 neighbour(cell.x + direction.x, cell.y + direction.y);
    if (grid->IsValidPosition(neighbour)) HitCell(neighbour);
  }
}

void ExplodingBlocker::HitCell(IntVector2 cell) {
  if (!grid || !hitEntity || !grid->IsValidPosition(cell)) return;
  const std::shared_ptr<Entity> item = grid->GetItem(cell);
  if (IsExploding(item) && Engine::time - item->explodingBlocker.lastHitTime > doubleSpreadPreventionInteval) {
    hitEntity->HitPosition(item, 1);
    return;
  }
  // The highest entity on the cell takes the hit, so a cover comes before the item under it, and
  // only if it accepts hits from neighbours.
  const std::shared_ptr<Entity> highest = grid->GetHighestEntityIfValid(cell);
  if (highest && highest->hittableByNeighbors) hitEntity->HitPosition(highest, 1);
}

void ExplodingBlocker::ShowHitEffect(const Entity& e) {
  // The board's hit has usually released the view already; the effect needs one.
  EntityView* view = e.view.Get();
  // A missing view or blueprint drops only the visual effect; by this point OnHit has already
  // scheduled the spread.
  if (!view || !hitEffectBlueprint) return;
  const auto blueprint = AssetLoader::Load(hitEffectBlueprint, false);
  if (!blueprint) return;
  Obj::CreateSceneNode(*blueprint, &view->transform(), engine::Vector3(0.f, 0.f, 0.f), engine::Quaternion::identity());
}

void ExplodingBlocker::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Item, EntityType::ExplodingBlocker,
                                                EntityType::Definitions::ExplodingBlocker, true,
                                                BlockerRules::FieldAllowed({EntityType::BackgroundField}));
}

void ExplodingBlocker::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  BlockerRules::AppendObjective(list, EntityType::ExplodingBlocker);
}
