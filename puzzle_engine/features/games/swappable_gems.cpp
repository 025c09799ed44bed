/*
 * Registers SwappableGems with BoardTypes during static initialisation and makes gems swappable;
 * null and other entity types are passed over.
 */
#include "puzzle_engine/features/games/swappable_gems.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<SwappableGems>(), true);
}  // namespace

void SwappableGems::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->type == EntityType::Gem) e->swappable = true;
}
