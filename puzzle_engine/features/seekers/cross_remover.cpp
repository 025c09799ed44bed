/*
 * Starts one chain of explosions per direction, each step scheduling the next as a delayed action
 * until the cell leaves the board.
 */
#include "puzzle_engine/features/seekers/cross_remover.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<CrossRemover>(), true);
}  // namespace

CrossRemover::CrossRemover() : SeekerFeature(EntityType::CrossRemover) {}

void CrossRemover::Execute(const std::shared_ptr<Entity>& s) {
  for (const IntVector2& direction : possibleDirections) ExlodeNextField(s->move.target, direction);
  Play(sounds->explosion);
}

void CrossRemover::ExlodeNextField(IntVector2 cell, IntVector2 step) {
  if (!grid->IsValidPosition(cell)) return;
  if (auto e = grid->GetLowestEntityIfValid(cell)) explosions->Explode(e);
  // Scheduled even when the cell was empty, so gaps do not stop a wave. Going right from column 2
  // of 5, columns 2, 3 and 4 are reached at 0, 0.1 and 0.2 s, and the call for column 5 ends the
  // chain.
  delayedAction->After(kWaveStep, [this, cell, step] { ExlodeNextField(cell + step, step); });
}
