/*
 * Works through the matches in order and clears the matched flag of the pieces it handles; a swap
 * trigger ends after its event, without hits, sound or cascade count.
 */
#include "puzzle_engine/systems/process_matches_system.h"

#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/systems/trigger_type.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<ProcessMatchesSystem>(), true);
}  // namespace

void ProcessMatchesSystem::ProcessMatches(const std::vector<std::shared_ptr<Match>>& matches) {
  for (const auto& match : matches) {
    if (!match) continue;
    Engine::Log("Match", match->ToLogString(), "");
    if (match->type == Match::Type::TriggerBySwap) {
      if (const auto active = match->activeEntity) {
        if (!active->triggered) {
          active->triggered = true;
          events->Trigger(active, TriggerType::Swap, match);
        }
        active->matched = false;
      }
      continue;
    }
    events->ProcessMatch(match);
    const auto pieces = match->entities;  // a hit's handlers may change the match
    for (const auto& piece : pieces) {
      // Run once per piece, so a neighbour-hittable entity beside two pieces of the match can be
      // hit twice.
      hitEntity->HitPositionAndNeighbors(piece, 1, match, 0);
      piece->matched = false;
    }
    // Played before the count goes up, so cascade 0 gets the first match sound.
    sounds->PlayMatchSound(round->cascade);
    ++round->cascade;
    ++trackingData->cascades;
  }
}
