/*
 * Sets both pieces of a swap on their way: a timed move, the cell they left and their partner. The
 * grid is updated in the same call, not on arrival. The null piece, grid, sounds and pool are each
 * checked before use.
 */
#include "puzzle_engine/matching/execute_move_controller.h"

#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ExecuteMoveController>(), true);
}  // namespace

void ExecuteMoveController::Execute(const PossibleMove& move) {
  if (!move.origin) return;
  // Both cells are passed by value, so they are fixed before either piece's move is changed.
  ExecuteSwap(move.origin, move.target, move.origin->move.target,
              move.target ? move.target->move.target : move.origin->move.target);
}

void ExecuteMoveController::ExecuteSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                                        IntVector2 from, IntVector2 to) {
  if (!a) return;
  Engine::Log("Input", "Swap", "Swapped from {0} to {1}", from.ToString(), to.ToString());
  SwapEntity(a, from, to, true);
  if (b) {
    SwapEntity(b, to, from, false);
    a->swap.partner = b;
    b->swap.partner = a;
  } else {
    // Must come after SwapEntity(a), because CreatePlaceholder reads a's swap.from. For a swap
    // from (2,3) to the empty cell (2,4), the placeholder's move target is (2,3).
    a->swap.partner = CreatePlaceholder(a);
  }
  if (grid) {
    if (grid->IsValidPosition(to)) grid->SetItem(to, a);
    // The cell a left gets b or the placeholder, so it does not go on holding a.
    if (grid->IsValidPosition(from)) grid->SetItem(from, b ? b : a->swap.partner);
  }
  if (sounds) sounds->PlaySound(sounds->swap);
  lastInputPosition = from;
}

void ExecuteMoveController::SwapEntity(const std::shared_ptr<Entity>& entity, IntVector2 from, IntVector2 to,
                                       bool originator) {
  entity->Move(from, to, swapDuration);
  entity->swap.originator = originator;
  entity->swap.from = from;
  entity->swap.active = true;
}

std::shared_ptr<Entity> ExecuteMoveController::CreatePlaceholder(const std::shared_ptr<Entity>& entity) {
  auto placeholder = pool ? pool->CreateEntity(true) : std::make_shared<Entity>();
  placeholder->type = EntityType::Placeholder;
  placeholder->layer = Layer::Item;
  placeholder->position = entity->position;
  placeholder->move.target = entity->swap.from;
  return placeholder;
}
