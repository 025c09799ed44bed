/*
 * Keeps the running totals of a round in a shared model, driven by board events. Boost and diamond
 * events are mapped to a pair of counters, one for uses and one for gems removed, while a valid
 * group adds to the colour totals, the colour sequences and the size classes. The colour of the
 * last valid group is carried between events, so the order in which they arrive decides which
 * sequences count. A dissolved diamond or an invalid group breaks the sequence.
 */
#include "round/statistics/ingame_statistics_tracker_feature.h"

#include <string>

#include "engine/runtime/log.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/support/gem_group.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<IngameStatisticsTrackerFeature>(), true);
}

// The colours entered here are the only ones counted, since the lookups never add an entry. Their
// order is also the order in which readers of the model meet them.
IngameStatisticsTrackerFeature::IngameStatisticsTrackerFeature() : _model(std::make_shared<IngameStatisticsModel>()) {
  for (EntityColor color :
       {EntityColor::Blue, EntityColor::Green, EntityColor::Purple, EntityColor::Red, EntityColor::Yellow})
    _model->GemsRemoved.emplace_back(color, 0);
}

// The pointer leads into the model's own map, so callers add to the count in place. Null means the
// colour has no entry; the const overload answers 0 in that case.
std::int32_t* IngameStatisticsTrackerFeature::GemsRemovedOf(IngameStatisticsModel& model, EntityColor color) {
  for (auto& [c, count] : model.GemsRemoved)
    if (c == color) return &count;
  return nullptr;
}

std::int32_t IngameStatisticsTrackerFeature::GemsRemovedOf(const IngameStatisticsModel& model, EntityColor color) {
  for (const auto& [c, count] : model.GemsRemoved)
    if (c == color) return count;
  return 0;
}

// Picks the use counter, or with gems set the counter of gems removed. The method is const but
// hands out writable pointers, as the model sits behind a shared pointer. A type matching no case
// gives null, which the callers skip.
int* IngameStatisticsTrackerFeature::BoostCounter(const BoostType& type, bool gems) const {
  IngameStatisticsModel& m = *_model;
  switch (type.Base()) {
    case BoostBaseType::MysticBomb: return gems ? &m.BombsDissolvedGemCount : &m.BombsDissolved;
    case BoostBaseType::TimeBonus: return gems ? &m.TimeDissolvedGemCount : &m.TimeDissolved;
    case BoostBaseType::ColorSplash: return gems ? &m.ColorsDissolvedGemCount : &m.ColorsDissolved;
    case BoostBaseType::BlackHole: return gems ? &m.BlackHolesDissolvedGemCount : &m.BlackHolesDissolved;
    case BoostBaseType::SuperCube: return gems ? &m.SuperCubesDissolvedGemCount : &m.SuperCubesDissolved;
    case BoostBaseType::Lucky: return gems ? &m.LuckyGemsDissolvedGemCount : &m.LuckyGemsDissolved;
  }
  return nullptr;
}

void IngameStatisticsTrackerFeature::OnBoostClicked(const BoostType& clickedBoostType) {
  if (int* counter = BoostCounter(clickedBoostType, false)) ++*counter;
}

void IngameStatisticsTrackerFeature::OnBoostDissolvedGems(const BoostType& boostType, int gemsDissolved) {
  if (int* counter = BoostCounter(boostType, true)) *counter += gemsDissolved;
}

IngameStatisticsTrackerFeature::DiamondCounters IngameStatisticsTrackerFeature::CountersOf(DiamondTypes type) const {
  IngameStatisticsModel& m = *_model;
  switch (type) {
    // Both kinds share one pair of counters, so a triple fire diamond shows up in the model as a
    // magic one.
    case DiamondTypes::MagicDiamond:
    case DiamondTypes::TripleFireDiamond: return {&m.MagicDiamondsDissolved, &m.MagicDiamondsDissolvedGemCount};
    case DiamondTypes::PlasmaDiamond: return {&m.PlasmaDiamondsDissolved, &m.PlasmaDiamondsDissolvedGemCount};
    case DiamondTypes::LaserDiamond: return {&m.LaserDiamondsDissolved, &m.LaserDiamondsDissolvedGemCount};
    case DiamondTypes::GoldDiamond: return {&m.GoldDamondsDissolved, &m.GoldDamondsDissolvedGemCount};
    case DiamondTypes::LoveBurstDiamond: return {&m.LoveBurstDiamondsDissolved, &m.LoveBurstDiamondsDissolvedGemCount};
    default: break;
  }
  // Thrown inside the dispatcher this would skip the handlers after the tracker.
  engine::Log::Error("diamondType: " + std::to_string(static_cast<int>(type)) + " is not a counted diamond kind.");
  return {nullptr, nullptr};
}

void IngameStatisticsTrackerFeature::OnDiamondDissolved(DiamondTypes type, const std::shared_ptr<Entity>&) {
  // Reset before the kind is looked up, so a diamond that is not counted breaks the colour
  // sequence too.
  _prevColor = -1;
  if (int* counter = CountersOf(type).dissolved) ++*counter;
}

// Leaves the colour sequence alone. An uncounted kind is logged here as well, separately from the
// log entry for its dissolving.
void IngameStatisticsTrackerFeature::OnDiamondDissolvedGems(DiamondTypes diamondType, int gemsDissolved) {
  if (int* counter = CountersOf(diamondType).gems) *counter += gemsDissolved;
}

void IngameStatisticsTrackerFeature::OnProcessValidGemGroup(const std::shared_ptr<Entity>& item,
                                                            const std::shared_ptr<GemGroup>& group,
                                                            const EntitySet& additionalGems) {
  IngameStatisticsModel& m = *_model;
  // A missing group counts as size 0; the additional gems are still counted.
  const int groupSize = group ? group->Size() : 0;
  // The whole group is credited to the colour of the item, while each additional gem goes to its
  // own colour. A red group of 4 with 2 green gems around it adds 4 to red and 2 to green.
  if (std::int32_t* count = GemsRemovedOf(m, item->color)) *count += groupSize;
  for (const auto& gem : additionalGems)
    if (std::int32_t* count = GemsRemovedOf(m, gem->color)) *count += 1;

  // The old colour must be read before it is overwritten. Each group can close one pair and open
  // the next: blue, red, yellow counts one blue-red and one red-yellow.
  const int previous = _prevColor;
  const int current = static_cast<int>(item->color);
  _prevColor = current;
  const auto is = [](int value, EntityColor color) { return value == static_cast<int>(color); };
  if (is(previous, EntityColor::Red) && is(current, EntityColor::Yellow)) ++m.GemsRemovedOrderedRedYellow;
  if (is(previous, EntityColor::Blue)) {
    if (is(current, EntityColor::Yellow)) ++m.GemsRemovedOrderedBlueYellow;
    if (is(current, EntityColor::Red)) ++m.GemsRemovedOrderedBlueRed;
  }
  if (is(previous, EntityColor::Green)) {
    if (is(current, EntityColor::Yellow)) ++m.GemsRemovedOrderedGreenYellow;
    if (is(current, EntityColor::Red)) ++m.GemsRemovedOrderedGreenRed;
  }

  // The size class uses the group and the additional gems together: 4 and 2 make 6. Sizes 6 to 8
  // fall into no class, so the three counters need not add up to the number of groups.
  const int size = groupSize + static_cast<int>(additionalGems.Count());
  if (size < 5)
    ++m.SmallGroupsDissolved;
  else if (size == 5)
    ++m.FiveGroupsDissolved;
  else if (size > 8)
    ++m.BigGroupsDissolved;
}

void IngameStatisticsTrackerFeature::OnProcessInvalidGemGroup(const std::shared_ptr<Entity>&,
                                                              const std::shared_ptr<GemGroup>&) {
  // Nothing in this class clears the flag again, so one misclick marks the whole round.
  _model->MisplayDetected = true;
  _prevColor = -1;
}
