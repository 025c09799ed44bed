/*
 * Hits the piece's own cell, then sends a flier to one chosen target, with a callback that
 * explodes it. The target comes from two filters tried in order; within a filter's result the
 * swap's direction decides, or chance when there was no swap.
 */
#include "puzzle_engine/features/seekers/blocker_remover.h"

#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/seekers/seeker_flight.h"
#include "puzzle_engine/features/seekers/seeker_rules.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<BlockerRemover>(), true);
}  // namespace

BlockerRemover::BlockerRemover() : SeekerFeature(EntityType::BlockerRemover) {
  flyingObjectiveRemoverBlueprint = AssetLoader::LoadLater(SeekerFlight::kBlueprint, ".blueprint", false);
}

void BlockerRemover::Execute(const std::shared_ptr<Entity>& s) {
  HitOwnCell(s);
  // Searched after the own cell was hit, so the choice sees the board as that hit left it. Without
  // a target there is no flight, but the sound still plays.
  if (auto t = FindTarget(s))
    SeekerFlight::Fly(flyingObjectiveRemoverBlueprint, boardView, *delayedAction, s->position, t,
                      [this](const std::shared_ptr<Entity>& e) { explosions->Explode(e); },
                      EntityViewExtensions::HasView(t));
  Play(sounds->objectiveRemover);
}

std::shared_ptr<Entity> BlockerRemover::FindTarget(const std::shared_ptr<Entity>& s) {
  const IntVector2 c = s->move.target;
  targets->pool = pool;
  const EntityList::Filter passes[] = {
      [&](const std::shared_ptr<Entity>& e) {
        return (e->blocking || SeekerRules::NeedsOpenObjective(*round, *e)) && e->canBeHit() && e->move.target != c;
      },
      [&](const std::shared_ptr<Entity>& e) { return e->canMatch() && e->move.target != c; },
  };
  // Matchable pieces are considered only if the first filter finds nothing, so a single blocker
  // wins over any number of them.
  for (const auto& pass : passes) {
    const auto& candidates = targets->Set(pass);
    if (candidates.empty()) continue;
    if (s->swap.active)
      return SeekerRules::ClosestToDirection(candidates, s->position,
                                             SeekerRules::SwapDirection(s->position, s->swap.from));
    // Draws from the set that the current pass has just filled.
    return targets->Random();
  }
  return nullptr;
}
