/*
 * Hits the piece's own cell, picks one other piece by priority and sends a flier whose arrival
 * explodes it. FindTarget runs its filters in order through one target list, which each selection
 * overwrites. When no filter matches, no flier starts and just the own hit and the sound remain.
 */
#include "puzzle_engine/features/seekers/objective_remover.h"

#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/seekers/seeker_flight.h"
#include "puzzle_engine/features/seekers/seeker_rules.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ObjectiveRemover>(), true);
}  // namespace

ObjectiveRemover::ObjectiveRemover() : SeekerFeature(EntityType::ObjectiveRemover) {
  flyingObjectiveRemoverBlueprint = AssetLoader::LoadLater(SeekerFlight::kBlueprint, ".blueprint", false);
}

void ObjectiveRemover::Execute(const std::shared_ptr<Entity>& s) {
  HitOwnCell(s);
  if (auto t = FindTarget(s))
    SeekerFlight::Fly(flyingObjectiveRemoverBlueprint, boardView, *delayedAction, s->position, t,
                      [this](const std::shared_ptr<Entity>& e) { explosions->Explode(e); });
  Play(sounds->objectiveRemover);
}

std::shared_ptr<Entity> ObjectiveRemover::FindTarget(const std::shared_ptr<Entity>& s) {
  const IntVector2 c = s->move.target;
  targets->pool = pool;
  const auto elsewhere = [c](const Entity& e) { return e.move.target != c; };
  // The order is the priority: a later filter is tried once the earlier ones found nothing. The
  // lambdas capture locals by reference, so they must not outlive this call.
  const EntityList::Filter passes[] = {
      [&](const std::shared_ptr<Entity>& e) { return SeekerRules::NeedsOpenObjective(*round, *e) && elsewhere(*e); },
      [&](const std::shared_ptr<Entity>& e) { return e->blocking && e->layer != Layer::Field && elsewhere(*e); },
      [&](const std::shared_ptr<Entity>& e) { return e->canMatch() && elsewhere(*e); },
  };
  for (const auto& pass : passes) {
    const auto& candidates = targets->Set(pass);
    if (candidates.empty()) continue;
    // With the piece at (3,3) and swap cell (2,3) the direction is (1,0), and the candidate
    // nearest to that bearing wins, whatever its distance.
    if (s->swap.active)
      return SeekerRules::ClosestToDirection(candidates, s->position,
                                             SeekerRules::SwapDirection(s->position, s->swap.from));
    return targets->Random();
  }
  return nullptr;
}
