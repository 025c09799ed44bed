/*
 * Sends explosions cell by cell in a straight line. Execute picks a direction, and ExlodeNextField
 * explodes one cell and schedules itself for the next, so the board is checked afresh at each step
 * and not planned ahead.
 */
#include "puzzle_engine/features/seekers/ray_remover.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/util/list_extensions.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<RayRemover>(), true);
}  // namespace

RayRemover::RayRemover() : SeekerFeature(EntityType::RayRemover) {}

IntVector2 RayRemover::ChooseDirection(const std::shared_ptr<Entity>& s) {
  const IntVector2 c = s->move.target;
  if (s->swap.active) {
    const IntVector2 swapped = c - s->swap.from;
    if (swapped != IntVector2(0, 0)) return swapped;  // never a ray without a step
  }
  ListExtensions::Shuffle(possibleDirections);
  for (const IntVector2& d : possibleDirections) {
    const IntVector2 next = c + d;
    if (!grid->IsValidPosition(next)) continue;
    const auto& field = grid->GetField(next);
    if (!field || !field->blocking || field->canBeHit()) return d;
  }
  return IntVector2(0, 0);
}

void RayRemover::Execute(const std::shared_ptr<Entity>& s) {
  const IntVector2 direction = ChooseDirection(s);
  // A zero step would make ExlodeNextField revisit the same cell without end.
  if (direction == IntVector2(0, 0)) return;
  ExlodeNextField(s->move.target, direction);
  Play(sounds->explosion);
}

void RayRemover::ExlodeNextField(IntVector2 cell, IntVector2 step) {
  if (!grid->IsValidPosition(cell)) return;
  const auto& field = grid->GetField(cell);
  if (field && field->blocking && !field->canBeHit()) return;
  if (auto e = grid->GetLowestEntityIfValid(cell)) explosions->Explode(e);
  // From (4,2) with step (1,0) the calls reach x = 4, 5, 6 at 0, 0.1 and 0.2 s; a cell without an
  // entity does not stop the wave.
  delayedAction->After(kWaveStep, [this, cell, step] { ExlodeNextField(cell + step, step); });
}
