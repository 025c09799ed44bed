/*
 * Registers the feature with the board's types and, when the editor asks for possible objectives,
 * appends a fresh Gem objective for each actual colour; entries already in the list stay
 * untouched.
 */
#include "puzzle_engine/features/goals/gem_objective.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<GemObjective>(), true);
}  // namespace

void GemObjective::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  for (const EntityColor color : EntityColorExtensions::GetActualColors()) {
    auto objective = std::make_shared<Objective>();
    objective->type = EntityType::Gem;
    objective->color = color;
    possibleObjectives.push_back(std::move(objective));
  }
}
