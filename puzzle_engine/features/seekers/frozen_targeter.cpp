/*
 * Records when each piece last arrived and uses that time to find the gem that has rested longest.
 * Execute hits its own cell and sends a flier to that gem; the flight's callback then explodes the
 * gem and the cells around it.
 */
#include "puzzle_engine/features/seekers/frozen_targeter.h"

#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/features/seekers/seeker_flight.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<FrozenTargeter>(), true);
}  // namespace

FrozenTargeter::FrozenTargeter() : SeekerFeature(EntityType::JumpingCracker) {
  flyingObjectiveRemoverBlueprint = AssetLoader::LoadLater(SeekerFlight::kBlueprint, ".blueprint", false);
}

void FrozenTargeter::OnEntityArrived(const std::shared_ptr<Entity>& e) {
  if (e) e->frozenTargeter.timeOfLastMovment = Engine::time;
}

void FrozenTargeter::Execute(const std::shared_ptr<Entity>& s) {
  HitOwnCell(s);
  if (auto t = FindTarget())
    SeekerFlight::Fly(flyingObjectiveRemoverBlueprint, boardView, *delayedAction, s->position, t,
                      [this](const std::shared_ptr<Entity>& e) { CreateExplosionAtTarget(e); });
  Play(sounds->objectiveRemover);
}

std::shared_ptr<Entity> FrozenTargeter::FindTarget() {
  targets->pool = pool;
  std::shared_ptr<Entity> best;
  // The type is the only condition: neither the gem's cell nor whether it can be hit is checked.
  for (const auto& e : targets->Set([](const std::shared_ptr<Entity>& e) { return e->type == EntityType::Gem; })) {
    if (!best) {
      best = e;
      continue;
    }
    const float time = e->frozenTargeter.timeOfLastMovment, bestTime = best->frozenTargeter.timeOfLastMovment;
    // With (time, height) of (4, 0), (2, 3) and (2, 1) the third wins: it has rested longer than
    // the first and lies lower than the second. Full ties keep the earlier one.
    if (time < bestTime || (time == bestTime && e->position.y < best->position.y)) best = e;
  }
  return best;
}

void FrozenTargeter::CreateExplosionAtTarget(const std::shared_ptr<Entity>& t) {
  explosions->Explode(t);
  const IntVector2 cell = t->move.target;
  // Cells that give no entity are skipped, so a gem in a corner takes at most two neighbours with
  // it.
  for (const IntVector2& offset : pattern)
    if (auto e = grid->GetLowestEntityIfValid(cell + offset)) explosions->Explode(e);
  Play(sounds->explosion);
}
