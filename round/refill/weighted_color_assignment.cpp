/*
 * Assign fills in the entities that still carry needsSmartAssignment, either from one shared draw
 * out of set 0 or from a draw per entity out of its spawner's set. Time slots made in
 * OnLevelInitialized decide when the shared draw comes up. A due slot is looked for only after the
 * colouring, so it raises _refillWithSameColor for a later wave, not for the one just done.
 */
#include "round/refill/weighted_color_assignment.h"

#include <cmath>

#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/int_parse.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/smart_assignment/smart_assignment.h"
#include "round/countdown/time_based_objective_feature.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<WeightedColorAssignment>(), true);

// Column by column from the left, each bottom-up.
template <class Visit>
void ForAwaiting(const EntityMatrix& items, Visit visit) {
  for (int x = 0; x < items.size.x; ++x)
    for (int y = 0; y < items.size.y; ++y) {
      const auto& e = items(x, y);
      if (e && e->needsSmartAssignment) visit(e);
    }
}
}  // namespace

const SpawningSet::Entry& WeightedColorAssignment::PickSpawningSetEntry(const std::vector<SpawningSet::Entry>& entries) {
  // The board's one weighted draw (64-bit sums, the largest weight always wins).
  return entries[SmartAssignment::PickSpawningSetEntry(entries)];
}

void WeightedColorAssignment::OnLevelInitialized() { GenerateTimeSlots(); }

void WeightedColorAssignment::GenerateTimeSlots() {
  _timeSlots.clear();
  if (!_config || !_config->BalanceData) return;
  const BalanceData data = _config->BalanceData->Process();
  const float min = static_cast<float>(data.MinNumberOfBigGroupsFallingIn);
  const float max = static_cast<float>(data.MaxNumberOfBigGroupsFallingIn);
  auto& random = engine::Random::Shared();
  const float n = random.value() * (max - min) + min;
  if (n <= 0.f) return;
  // Slot k falls in the k-th of n equal parts of 60 s (fixed, whatever the round's time).
  const float part = 60.f / n;
  // The count is n rounded up: n = 2.5 gives parts of 24 s and k = 0, 1, 2, with the last slot
  // starting from 48 s.
  for (int k = 0; static_cast<float>(k) < n; ++k)
    _timeSlots.push_back(TimeSlot{part * static_cast<float>(k) + part * random.value(), false});
}

bool WeightedColorAssignment::IsRefillTime() {
  const auto* countdown = dynamic_cast<const TimeBasedObjectiveFeature*>(_timeSystem);
  if (!countdown) return false;
  const float elapsed = 60.f - static_cast<float>(countdown->Time().CountdownTimeInSeconds());
  bool triggered = false;
  // All overdue slots are used up in one pass: with slots at 10 s and 15 s and 20 s elapsed, both
  // are marked but only one shared wave is asked for.
  for (TimeSlot& slot : _timeSlots)
    if (!slot.triggered && slot.time < elapsed) {
      slot.triggered = true;
      triggered = true;
    }
  return triggered;
}

void WeightedColorAssignment::Assign(const EntityMatrix& items) {
  int awaiting = 0;
  ForAwaiting(items, [&](const std::shared_ptr<Entity>&) { ++awaiting; });
  // A wave of 7 or 23 gems, or one after a dissolved diamond, is mixed and leaves the flag raised,
  // so the shared wave is postponed rather than lost.
  if (_refillWithSameColor && !_diamondDissolved && awaiting >= MIN_GEMS_FOR_REFILL_WITH_SAME_TYPE &&
      awaiting <= MAX_GEMS_FOR_REFILL_WITH_SAME_TYPE) {
    _refillWithSameColor = false;
    AssignOneColor(items);
  } else {
    AssignRandom(items);
  }
  // While a shared wave is still pending, the short circuit skips IsRefillTime, which would
  // otherwise mark a slot without any effect.
  if (!_refillWithSameColor && IsRefillTime()) _refillWithSameColor = true;
  _diamondDissolved = false;
}

const std::vector<SpawningSet::Entry>& WeightedColorAssignment::EntriesOf(int spawningSetId) const {
  // Static, because callers receive a reference that must outlive this call.
  static const std::vector<SpawningSet::Entry> none;
  if (!round || !round->currentLevel) return none;
  for (const auto& set : round->currentLevel->spawningSets)
    if (set && set->id == spawningSetId) return set->entries;
  return none;
}

void WeightedColorAssignment::AssignOneColor(const EntityMatrix& items) {
  // Drawn once before the walk; a draw inside it would mix the colours.
  const SpawningSet::Entry entry = PickSpawningSetEntry(EntriesOf(0));
  ForAwaiting(items, [&](const std::shared_ptr<Entity>& e) { AssignEntity(e, entry); });
}

void WeightedColorAssignment::AssignRandom(const EntityMatrix& items) {
  ForAwaiting(items, [&](const std::shared_ptr<Entity>& e) { AssignEntity(e, PickSpawningSetEntry(EntriesOf(e->spawnedBy))); });
}

void WeightedColorAssignment::AssignEntity(const std::shared_ptr<Entity>& entity, const SpawningSet::Entry& entry) {
  entity->configuration = entry.configuration;
  // Cleared ahead of both early returns, so that a later Assign does not pick the entity up again,
  // even after an unreadable configuration.
  entity->needsSmartAssignment = false;
  // An entity with an empty type takes its definition from the entry as well and goes to InitItem;
  // its colour is not parsed here.
  if (entity->type.empty()) {
    entity->definition = entry.definition;
    events->InitItem(entity);
    return;
  }
  std::int32_t color = 0;
  if (!engine::TryParseInt32(entry.configuration, color)) {
    // A configuration that names no colour keeps the gem as it is, reported once a round.
    if (!_reportedBadConfiguration)
      engine::Log::Error("Colour assignment: configuration \"" + entry.configuration + "\" is not a colour number.");
    _reportedBadConfiguration = true;
    return;
  }
  entity->color = static_cast<EntityColor>(color);
  entity->spriteIndex = color;
}
