/*
 * Turns a field with the background definition into a floor tile, and offers the same type to the
 * level editor as a brush and as a possible goal. Fields with another definition pass through
 * OnInitField untouched.
 */
#include "puzzle_engine/features/fields/background_field.h"

#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<BackgroundField>(), true);
}  // namespace

void BackgroundField::ConfigureEntity(Entity& e) {
  e.type = EntityType::BackgroundField;
  // The first configuration value is the count, so "b2" gives 2 hit points.
  e.hitpoints = e.ParseConfiguration(0);
  e.blockWater = true;
  // A hit on a cell next to the tile doesn't wear it down.
  e.hittableByNeighbors = false;
}

void BackgroundField::OnInitField(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::BackgroundField) ConfigureEntity(*e);
}

void BackgroundField::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(brushGroups, Layer::Field, EntityType::BackgroundField,
                                                EntityType::Definitions::BackgroundField, false, FilterRules{});
}

void BackgroundField::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  auto objective = std::make_shared<Objective>();
  // Must stay the type that ConfigureEntity gives the tile, as the goal names the tiles by it.
  objective->type = EntityType::BackgroundField;
  objective->autoAmount = true;
  possibleObjectives.push_back(objective);
}
