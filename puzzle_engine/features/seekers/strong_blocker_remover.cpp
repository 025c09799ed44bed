/*
 * Schedules a timed series of attacks on the piece itself and finishes by hitting its own cell,
 * passing on the swap that was recorded at the start.
 */
#include "puzzle_engine/features/seekers/strong_blocker_remover.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<StrongBlockerRemover>(), true);
}  // namespace

StrongBlockerRemover::StrongBlockerRemover() : SeekerFeature(EntityType::StrongBlockerRemover) {}

void StrongBlockerRemover::Execute(const std::shared_ptr<Entity>& s) {
  Play(sounds->objectiveRemover);
  // A copy, since the lambdas run later: i = 0, 1, 2 gives attacks at 0, 0.2 and 0.4 s.
  const SwapComponent swap = s->swap;
  FirstBlockerRemover* first = firstBlockerRemover;
  for (std::int32_t i = 0; i < count; ++i)
    s->After(static_cast<float>(i) * delay, [first, swap](const std::shared_ptr<Entity>& e) { first->Attack(e->position, swap); });
  s->After(static_cast<float>(count) * delay, [this](const std::shared_ptr<Entity>& e) { HitOwnCell(e); });
}
