/*
 * Spreads water over the grid as a chain of delayed calls, each bound to the water field or outlet
 * it continues from. The grid is the only record of where water is: Spread asks IsFree about each
 * neighbour and Create files the new field at once, so a second front cannot fill the same cell
 * again. A chain ends by itself when no neighbour is free or fillable. It starts from the level's
 * own water once assets are loaded, and starts again in OnEntityDestroyed when a barrier goes.
 */
#include "puzzle_engine/features/blockers/water.h"

#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/features/blockers/blocker_rules.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Water>(), true);

bool IsWater(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::Water; }
bool IsOutlet(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::WaterOutlet; }
}  // namespace

void Water::ConfigureWater(Entity& e) {
  e.type = EntityType::Water;
  e.hitpoints = 1;
  e.hitable = false;
  e.blockWater = true;
}

// The outlet starts with one point but cannot be hit, so Spread has to open it first. Staying on
// the board at 0 points is what lets OnEntityDestroyed recognise it as a filled source later.
void Water::ConfigureOutlet(Entity& e) {
  e.type = EntityType::WaterOutlet;
  e.hitpoints = 1;
  e.hitable = false;
  e.destroyOnZeroHitpoints = false;
}

void Water::OnInitField(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::Water) ConfigureWater(*e);
}

void Water::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::WaterOutlet) ConfigureOutlet(*e);
}

void Water::OnAssetsLoaded() {
  if (!grid || (levelEditor && levelEditor->inEditMode)) return;
  // The water of the level as built: fields made by this spreading wait their 0.2 s.
  std::vector<IntVector2> sources;
  // Cells are collected before any spreading because Spread adds fields at once: water at (0, 0)
  // would create (1, 0), which this same scan would then reach and spread without a delay.
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y)
      if (IsWater(grid->GetField(x, y))) sources.emplace_back(x, y);
  for (IntVector2 cell : sources) Spread(cell);
}

void Water::Spread(IntVector2 cell) {
  if (!grid) return;
  for (IntVector2 direction : grid->allDirections) {
    const IntVector2 next(cell.x + direction.x, cell.y + direction.y);
    if (!grid->IsValidPosition(next)) continue;
    const std::shared_ptr<Entity> item = grid->GetItem(next);
    // An outlet that can already be hit is passed over, so water arriving from another side does
    // not fill it again.
    if (IsOutlet(item) && !item->canBeHit()) {
      item->hitable = true;
      if (hitEntity) hitEntity->Hit(item, 1);
      item->After(delay, [this](const std::shared_ptr<Entity>& outlet) { Spread(outlet->move.target); });
    }
    // This is a separate test, not an else, so a cell holding an outlet can also receive a water
    // field.
    if (IsFree(next)) {
      auto water = Create(next);
      water->After(delay, [this](const std::shared_ptr<Entity>& self) { Spread(self->move.target); });
    }
  }
}

bool Water::IsFree(IntVector2 cell) const {
  if (!grid || !grid->IsValidPosition(cell) || grid->GetField(cell)) return false;
  // A barrier going in this very frame no longer counts, so its cell can be flooded while it may
  // still be listed there.
  for (const auto& e : grid->GetEntitiesAtPosition(cell))
    if (e && e->blockWater && !e->willBeDestroyedThisFrame()) return false;
  return true;
}

std::shared_ptr<Entity> Water::Create(IntVector2 cell) {
  auto water = pool ? pool->CreateEntity(true) : std::make_shared<Entity>();
  water->layer = Layer::Field;
  water->definition = EntityType::Definitions::Water;
  water->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
  water->move.target = cell;
  ConfigureWater(*water);
  if (grid) grid->SetField(cell, water);
  if (viewFactory) viewFactory->Create(water);
  return water;
}

// Water re-enters from a neighbouring source, not from the opened cell itself. If (5, 0) opens
// beside water at (6, 0), Spread(6, 0) fills (5, 0) and the flood goes on from there 0.2 s later.
// One source is enough, hence the return.
void Water::OnEntityDestroyed(const std::shared_ptr<Entity>& e) {
  if (!e || !e->blockWater || !grid) return;
  const IntVector2 cell = e->move.target;
  if (!IsFree(cell)) return;
  for (IntVector2 direction : grid->allDirections) {
    const IntVector2 next(cell.x + direction.x, cell.y + direction.y);
    if (!grid->IsValidPosition(next)) continue;
    const auto& item = grid->GetItem(next);
    if (IsWater(grid->GetField(next)) || (IsOutlet(item) && item->hitpoints == 0)) {
      Spread(next);
      return;
    }
  }
}

void Water::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  // The sprite stays null when the blueprint cannot be loaded; the brushes are added all the same.
  std::shared_ptr<const engine::Sprite> sprite;
  AssetHandle<EntityView> blueprint;
  if (AssetLoader::TryLoad<EntityView>("Entities/WaterOutlet", ".blueprint", blueprint) &&
      blueprint)
    if (auto renderer = blueprint->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite = renderer->sprite;
  // Painting an outlet clears the cell's cover and field.
  FilterRules clears{FilterRule::Create(Layer::Cover, std::nullopt, FilterRule::Type::Allowed, {}),
                     FilterRule::Create(Layer::Field, std::nullopt, FilterRule::Type::Allowed, {})};
  auto outlet = std::make_shared<SimpleBrush>(Layer::Item, EntityType::WaterOutlet,
                                              EntityType::Definitions::WaterOutlet, "", sprite, clears);
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Field, EntityType::Water,
                                                EntityType::Definitions::Water, outlet, FilterRules{});
}

void Water::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  BlockerRules::AppendObjective(list, EntityType::WaterOutlet);
}
