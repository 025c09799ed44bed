/*
 * Sets up drop items and their exits from the level's definitions, and collects an item that comes
 * to rest above an exit. The start of a level adds an open spawning limit for goals whose colour
 * has none, and serialising strips limits with those bounds again, so both places must agree on
 * min 0 and max -1. An item's colour doubles as its sprite index, and the editor part relies on
 * the same numbering, leaving out sprite 0.
 */
#include "puzzle_engine/features/goals/drop_item.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<DropItem>(), true);
}  // namespace

// Items start out neither hitable nor destructable, so ordinary hits do nothing to them until
// Collect turns both flags on.
void DropItem::ConfigureDropItem(Entity& e, std::int32_t color) {
  e.type = EntityType::DropItem;
  e.trickling = true;
  e.hitable = false;
  e.destructable = false;
  e.swappable = true;
  e.sticky = true;
  e.spriteIndex = color;
  e.color = static_cast<EntityColor>(color);
}

void DropItem::ConfigureTarget(Entity& e) {
  e.type = EntityType::DropItemTarget;
  e.hitable = false;
  e.destroyOnZeroHitpoints = false;
  e.destructable = false;
  e.blocking = true;
}

void DropItem::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::DropItem) return;
  // A negative colour becomes 0, so that spriteIndex does not fall below the first sprite.
  const std::int32_t color = e->ParseConfiguration(0, true);
  ConfigureDropItem(*e, color < 0 ? 0 : color);
}

void DropItem::OnInitField(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::DropItemTarget) ConfigureTarget(*e);
}

std::shared_ptr<SpawningConstraints> DropItem::FindLimit(const std::vector<std::shared_ptr<SpawningConstraints>>& list,
                                                         const std::string& definition,
                                                         const std::string& configuration) {
  for (const auto& limit : list)
    if (limit && limit->definition == definition && limit->configuration == configuration) return limit;
  return nullptr;
}

void DropItem::OnLevelInitialized() {
  if (!round || !round->currentLevel) return;
  Level& level = *round->currentLevel;
  for (const auto& objective : round->objectiveProgress) {
    if (!objective || objective->type != kObjective) continue;
    if (!level.globalSpawningConstraints) level.globalSpawningConstraints.emplace();
    const std::string colour = std::to_string(static_cast<std::int32_t>(objective->color));
    // A limit already set for this colour wins, which also keeps two goals of one colour from
    // adding it twice.
    if (FindLimit(*level.globalSpawningConstraints, EntityType::Definitions::DropItem, colour)) continue;
    auto limit = std::make_shared<SpawningConstraints>();
    limit->definition = EntityType::Definitions::DropItem;
    limit->configuration = colour;
    // Colour 2 gives the configuration "2" and the entityConfig "D2".
    limit->entityConfig = limit->definition + colour;
    limit->min = 0;
    limit->max = -1;
    level.globalSpawningConstraints->push_back(limit);
  }
}

void DropItem::Collect(const std::shared_ptr<Entity>& dropItem) {
  // Both flags come before the hit, because ConfigureDropItem left them off; without hitEntity
  // they change but no hit follows.
  dropItem->destructable = true;
  dropItem->hitable = true;
  if (hitEntity) hitEntity->HitPosition(dropItem, 1);
}

void DropItem::OnEntityArrived(const std::shared_ptr<Entity>& e) {
  if (!e || e->type != EntityType::DropItem || !grid) return;
  // The cell is taken from the move's target, and y grows upwards: an item arriving at (3, 1)
  // looks at the field at (3, 0).
  const IntVector2 below(e->move.target.x, e->move.target.y - 1);
  const auto field = grid->GetFieldIfValid(below);
  if (field && field->type == EntityType::DropItemTarget) Collect(e);
}

std::int32_t DropItem::EditorColorCount() const {
  if (!levelEditorViewConfig || !levelEditorViewConfig->dropItem.spriteView) return 0;
  const auto count = static_cast<std::int32_t>(levelEditorViewConfig->dropItem.spriteView->sprites.size());
  // Six sprites give 5 colours, numbered 1 to 5; a lone sprite or an empty list gives 0, not -1.
  return count > 1 ? count - 1 : 0;
}

void DropItem::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  for (std::int32_t i = 1; i <= EditorColorCount(); ++i) {
    auto objective = std::make_shared<Objective>();
    objective->type = kObjective;
    objective->color = static_cast<EntityColor>(i);
    list.push_back(objective);
  }
}

void DropItem::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  std::vector<std::shared_ptr<ABrush>> brushes;
  // Without a sprite view this list is empty and EditorColorCount gives 0, so the loop below does
  // not index it; the exit brush is added all the same.
  const auto& sprites = levelEditorViewConfig && levelEditorViewConfig->dropItem.spriteView
                            ? levelEditorViewConfig->dropItem.spriteView->sprites
                            : std::vector<std::shared_ptr<const engine::Sprite>>{};
  for (std::int32_t i = 1; i <= EditorColorCount(); ++i)
    brushes.push_back(GemFeature::CreateBrush(EntityType::DropItem, EntityType::Definitions::DropItem, i,
                                              sprites[static_cast<std::size_t>(i)], true));
  // Painting an exit clears the item and the cover of the cell.
  FilterRules clears{FilterRule::Create(Layer::Item, std::nullopt, FilterRule::Type::Allowed, {}),
                     FilterRule::Create(Layer::Cover, std::nullopt, FilterRule::Type::Allowed, {})};
  brushes.push_back(std::make_shared<SimpleBrush>(
      Layer::Field, EntityType::DropItemTarget, EntityType::Definitions::DropItemTarget, "",
      levelEditorViewConfig ? levelEditorViewConfig->dropItem.targetSprite : nullptr, clears));
  groups.push_back(std::make_shared<BrushGroup>(kBrushGroup, sprites.size() > 1 ? sprites[1] : nullptr, brushes));
}

void DropItem::OnLevelEditorSerializeLevel(const std::shared_ptr<Level>& level) {
  if (!level || !level->globalSpawningConstraints) return;
  auto& list = *level->globalSpawningConstraints;
  // Limits are recognised by their bounds, not by who added them; a drop-item limit of 0 to 5,
  // say, is kept.
  std::erase_if(list, [](const std::shared_ptr<SpawningConstraints>& limit) {
    return limit && limit->definition == EntityType::Definitions::DropItem && limit->min == 0 && limit->max == -1;
  });
  // An emptied list goes back to no list, the state in which OnLevelInitialized creates one.
  if (list.empty()) level->globalSpawningConstraints.reset();
}
