/*
 * Supplies two editor helpers that blockers share: a brush for each hit-point sprite and a filter
 * that limits painting to the named field types.
 */
#include "puzzle_engine/features/blockers/blocker_rules.h"

namespace BlockerRules {

std::vector<std::shared_ptr<ABrush>> HitpointBrushes(Layer layer, const std::string& type,
                                                     const std::string& definition,
                                                     const std::vector<std::shared_ptr<const engine::Sprite>>& sprites,
                                                     const FilterRules& filters) {
  std::vector<std::shared_ptr<ABrush>> brushes;
  // The index doubles as the brush's configuration, so sprite 0 gets no brush: four sprites give
  // "1", "2" and "3", while an empty or one-sprite list gives none.
  for (std::size_t i = 1; i < sprites.size(); ++i)
    brushes.push_back(
        std::make_shared<SimpleBrush>(layer, type, definition, std::to_string(i), sprites[i], filters));
  return brushes;
}

FilterRules FieldAllowed(const std::vector<std::string>& types) {
  return {FilterRule::Create(Layer::Field, std::nullopt, FilterRule::Type::Allowed, types)};
}

}  // namespace BlockerRules
