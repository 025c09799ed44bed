/*
 * Sets the fields special pieces have in common; PlaceSwappable clears blueprint, so a caller that
 * names its own view must do so afterwards.
 */
#include "puzzle_engine/features/specials/special_gem_setup.h"

#include "puzzle_engine/level/entity_type.h"

namespace SpecialGemSetup {
void PlaceSwappable(Entity& e, IntVector2 cell) {
  e.layer = Layer::Item;
  e.swappable = true;
  e.trickling = true;
  e.triggerBySwapping = true;
  e.blueprint.clear();  // the type's view unless the piece names its own
  e.move.target = cell;
  e.position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

void Colour(Entity& e, std::int32_t color) {
  e.matchable = true;
  e.color = static_cast<EntityColor>(color);
  e.spriteIndex = color;
  // Colour 0 asks for a later assignment; colour 3 stays 3 in both color and spriteIndex.
  e.needsSmartAssignment = color == 0;
  e.lookupDefinitionForSmartAssignment = std::string(EntityType::Definitions::Gem);
}
}  // namespace SpecialGemSetup
