/*
 * Turns a set-off piece into a plus-shaped blast at the end of a straight jump. Execute hits the
 * piece's own cell, asks FindTarget for the landing cell and blasts there, at once when there is
 * no jump or after the flight time when a flier is sent. The landing cell is fixed before the
 * flight and is not recomputed on arrival.
 */
#include "puzzle_engine/features/seekers/jumping_cracker.h"

#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/seekers/seeker_flight.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<JumpingCracker>(), true);

std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }
}  // namespace

JumpingCracker::JumpingCracker() : SeekerFeature(EntityType::JumpingCracker) {
  flyingObjectiveRemoverBlueprint = AssetLoader::LoadLater(SeekerFlight::kBlueprint, ".blueprint", false);
}

void JumpingCracker::Execute(const std::shared_ptr<Entity>& s) {
  HitOwnCell(s);
  const IntVector2 g = FindTarget(s);
  if (g == s->move.target) {
    CreateExplosionAtTarget(g);
  } else {
    SeekerFlight::FlyAlongBoard(flyingObjectiveRemoverBlueprint, boardView, *delayedAction, s->position, g);
    delayedAction->After(SeekerFlight::kFlightTime, [this, g] { CreateExplosionAtTarget(g); });
  }
  Play(sounds->objectiveRemover);
}

IntVector2 JumpingCracker::FindTarget(const std::shared_ptr<Entity>& s) const {
  const IntVector2 c = s->move.target;
  if (!s->swap.active) return c;
  // A unit step per axis: the recorded swap cell may be any distance away.
  const IntVector2 d(Sign(c.x - s->swap.from.x), Sign(c.y - s->swap.from.y));
  if (d == IntVector2(0, 0)) return c;
  // Walks one cell at a time and keeps the last free one: from (3,4) with swap cell (3,2) the step
  // is (0,1), so a blocker at (3,7) ends the jump at (3,6).
  IntVector2 b = c;
  for (;;) {
    const IntVector2 next = b + d;
    if (!grid->IsValidPosition(next)) break;
    bool blocked = false;
    for (const auto& e : grid->GetEntitiesAtPosition(next)) blocked = blocked || (e && e->blocking);
    if (blocked) break;
    b = next;
  }
  return b;
}

void JumpingCracker::CreateExplosionAtTarget(IntVector2 g) {
  if (auto t = grid->GetLowestEntityIfValid(g)) {
    explosions->Explode(t);
    // The centre piece is also frozen, unlike its neighbours: both its interactable and trickling
    // flags are cleared.
    t->interactable = false;
    t->trickling = false;
  }
  for (const IntVector2& offset : pattern)
    if (auto e = grid->GetLowestEntityIfValid(g + offset)) explosions->Explode(e);
  Play(sounds->explosion);
}
