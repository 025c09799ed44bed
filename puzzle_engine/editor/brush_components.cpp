/*
 * Implements the two basic brush components, both of which change the cell through ReplaceEntity:
 * one does so unconditionally, the other only when the entity there fails its rule.
 */
#include "puzzle_engine/editor/brush_components.h"

#include <algorithm>

BrushComponent::BrushComponent(std::int32_t l, std::string def, std::string config, bool isSpawnable)
    : ABrushComponent(l, isSpawnable), definition(std::move(def)), configuration(std::move(config)) {}

bool BrushComponent::Paint(IntVector2 cell) {
  ReplaceEntity(cell, DefinitionPlusConfiguration());
  return true;
}

// The base is built first, so the layer is read before the rule is moved into its member; a null
// rule falls back to Field.
FilterBrushComponent::FilterBrushComponent(std::shared_ptr<FilterRule> rule)
    : ABrushComponent(static_cast<std::int32_t>(rule ? rule->layer : Layer::Field), false), filterRule(std::move(rule)) {}

bool FilterBrushComponent::Matches(const std::shared_ptr<Entity>& e) const {
  if (!e || !filterRule) return false;
  const auto& types = filterRule->entityTypes;
  const bool listed = std::find(types.begin(), types.end(), e->type) != types.end();
  switch (filterRule->filterType) {
    // Any present entity matches, so this rule leaves occupied cells alone and acts only on empty
    // ones.
    case FilterRule::Type::IsEmpty: return true;
    case FilterRule::Type::Allowed: return listed;
    case FilterRule::Type::NotAllowed: return !listed;
  }
  return false;
}

bool FilterBrushComponent::Paint(IntVector2 cell) {
  if (!filterRule) return false;
  board.Inject();
  const auto e = board.grid->GetEntityIfValid(filterRule->layer, cell);
  if (e && Matches(e)) return false;
  ReplaceEntity(cell, filterRule->replaceWith);
  return true;
}
