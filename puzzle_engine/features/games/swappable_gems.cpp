#include "puzzle_engine/features/games/swappable_gems.h"

#include "puzzle_engine/features/goals/entity_climbing_gem_extensions.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<SwappableGems>(), true);
}  // namespace

void SwappableGems::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->type == EntityType::Gem) e->swappable = true;
}

bool SwappableGems::OnCheckForValidSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                                        const std::shared_ptr<Entity>& targetField) {
  using EntityClimbingGemExtensions::IsClimbingGem;
  const bool pair = (IsClimbingGem(a) && EntityExtensions::IsGem(b)) || (EntityExtensions::IsGem(a) && IsClimbingGem(b));
  return pair && !(targetField && targetField->blocking) && a->canInteract() && b->canInteract() && !a->move.active &&
         !b->move.active;
}
