#include "puzzle_engine/features/play/random_agent.h"

#include "puzzle_engine/features/play/move_based_objective_system.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/util/list_edits.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<RandomAgent>(), true);
}  // namespace

void RandomAgent::OnEntitiesSettled() {
  // Only while the level is undecided: the settled event comes before the level's end, and
  // an ended level keeps its board and its move count.
  if (!grid || !findMatches || !executeMove || !round || MoveBasedObjectiveSystem::Decided(*round)) return;
  const auto& moves = findMatches->FindAllPossibleMoves(grid->items());
  if (moves.empty()) return;
  executeMove->Execute(Extensions::Random(moves));
}
