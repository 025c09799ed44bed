/*
 * Picks a target for a given position, marks it and sends a flier with a callback that explodes
 * it. Execute does this for its own piece, while Attack can be called directly for further
 * flights. The targeted flag links the flights: the search for blockers and objective pieces skips
 * what an earlier flight has marked.
 */
#include "puzzle_engine/features/seekers/first_blocker_remover.h"

#include <cmath>

#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/seekers/seeker_flight.h"
#include "puzzle_engine/features/seekers/seeker_rules.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/grid/vector_extensions.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<FirstBlockerRemover>(), true);
}  // namespace

FirstBlockerRemover::FirstBlockerRemover() : SeekerFeature(EntityType::FirstBlockerRemover) {
  flyingObjectiveRemoverBlueprint = AssetLoader::LoadLater(SeekerFlight::kBlueprint, ".blueprint", false);
}

void FirstBlockerRemover::Execute(const std::shared_ptr<Entity>& s) {
  Attack(s->position, s->swap);
  HitOwnCell(s);
  Play(sounds->objectiveRemover);
}

void FirstBlockerRemover::Attack(engine::Vector2 p, const SwapComponent& swap) {
  auto t = FindTarget(p, swap);
  if (!t) return;
  // Set at launch rather than on impact, so the blocker search of an attack started during the
  // flight already passes this piece over.
  t->targeted = true;
  SeekerFlight::Fly(flyingObjectiveRemoverBlueprint, boardView, *delayedAction, p, t,
                    [this](const std::shared_ptr<Entity>& e) { explosions->Explode(e); });
}

std::shared_ptr<Entity> FirstBlockerRemover::FindTarget(engine::Vector2 p, const SwapComponent& swap) {
  const IntVector2 c = VectorExtensions::Round(p);
  targets->pool = pool;
  auto* candidates = &targets->Set([&](const std::shared_ptr<Entity>& e) {
    return !e->targeted && e->canBeHit() && e->move.target != c &&
           (e->blocking || SeekerRules::NeedsOpenObjective(*round, *e));
  });
  // This fallback ignores the targeted flag, so two flights may share a matchable piece.
  if (candidates->empty())
    candidates = &targets->Set([&](const std::shared_ptr<Entity>& e) { return e->canMatch() && e->move.target != c; });
  if (candidates->empty()) return nullptr;
  if (!swap.active) return targets->Random();
  const engine::Vector2 d = SeekerRules::SwapDirection(p, swap.from);
  potentialTarget.clear();
  for (const auto& e : *candidates) {
    const engine::Vector2 to(e->position.x - p.x, e->position.y - p.y);
    potentialTarget.push_back({e, SeekerRules::AngleBetween(to, d), std::sqrt(to.x * to.x + to.y * to.y)});
  }
  // The smallest angle, then the smallest distance; the earlier of full ties.
  const PotentialTarget* best = nullptr;
  // For (angle, distance) pairs of (0, 3), (0, 1) and (45, 0.5) the second wins: it ties with the
  // first on angle and is nearer, while the third loses on angle despite being closest.
  for (const auto& candidate : potentialTarget)
    if (!best || candidate.angle < best->angle || (candidate.angle == best->angle && candidate.distance < best->distance))
      best = &candidate;
  // Not null here, because an empty candidate list has already returned above.
  return best->e;
}
