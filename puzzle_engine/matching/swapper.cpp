#include "puzzle_engine/matching/swapper.h"
#include "puzzle_engine/matching/find_matches.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::Register<Swapper>(), BoardTypes::Register<Grid>(), BoardTypes::Register<Round>(), BoardTypes::Register<Events>(), BoardTypes::Register<ExecuteMoveController>(), BoardTypes::Register<FindMatches>(), BoardTypes::Register<Pool>(), true);
}  // namespace

void Swapper::InjectFields(::Injection::FieldFiller& filler) {
  filler.FillAll(grid, round, events, executeMove, findMatches, pool);
  auto base = filler.ForBase();
  Feature::InjectFields(base);
}

bool Swapper::IsSwappable(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                          const std::shared_ptr<Entity>& field) const {
  if (events && events->CheckForValidSwap(a, b, field)) return true;
  if (!a) return false;
  if (field && field->blocking) return false;
  return b && a->canInteract() && b->canInteract() && a->swappable && b->swappable && !a->move.active &&
         !b->move.active;
}

void Swapper::Dispose() {
  matches.clear();
  validSwappedEntities.clear();
  possibleSuperGemPosition.clear();
}
