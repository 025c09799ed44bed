/*
 * Runs a charge meter that pays for diamonds on the board. Group events and a timed drain move the
 * meter, while a coroutine waits for it to reach Config.MaxValue, turns a random eligible gem into
 * the next diamond of the spawn list and subtracts the maximum. Kinds have to be registered before
 * SetupAvailableDiamonds, which builds the list from them and starts the timer and the coroutine.
 * The meter, the spawn count and Config are shared by all these paths, and the view is only told
 * the resulting fraction.
 */
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/yield_instruction.h"
#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/level/level.h"
#include "round/support/gem_group.h"

namespace {
// Initialising this constant is what registers both systems; its value is just the last operand of
// the comma expression.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<SpawnDiamondsSystemFeature>(), BoardTypes::Register<ActiveDiamondSystemFeature>(), true);
}

void SpawnDiamondsSystemFeature::OnPostInit() {
  SetupAvailableDiamonds(round && round->currentLevel ? round->currentLevel->DiamondConfig()
                                                      : SpawnDiamondConfig::DefaultConfig());
}

void SpawnDiamondsSystemFeature::RegisterDiamond(DiamondTypes kind, int borderPadding) {
  engine::Log::Info("register diamond type: " + std::string(engine::EnumName(kind)));
  AvailableDiamonds.push_back(kind);
  // The distance is kept per kind and looked up at spawn time; a kind without an entry counts as
  // 0.
  _borderDistance[kind] = borderPadding;
}

void SpawnDiamondsSystemFeature::SetupAvailableDiamonds(const SpawnDiamondConfig& config) {
  Config = config;
  _hasConfig = true;
  FillDiamondsSpawnOrder();
  _meter = 0;
  _spawnedCount = 0;
  _drainTimer = std::make_unique<TimeScheduler>(1.f, [this] { DrainTick(); }, false);
  // Stopping the old routine first keeps a single spawner; two would both draw on the same meter.
  _routines.StopAll();
  _routines.Start(SpawnRoutine());
  InitView();
  UpdateView();
}

// The order comes from these branches, not from the order of registration. A kind pushed twice
// gets two turns per cycle, and gold shuts out the rest.
void SpawnDiamondsSystemFeature::FillDiamondsSpawnOrder() {
  const auto has = [this](DiamondTypes kind) {
    return std::find(AvailableDiamonds.begin(), AvailableDiamonds.end(), kind) != AvailableDiamonds.end();
  };
  if (has(DiamondTypes::GoldDiamond)) {
    DiamondSpawningList.push_back(DiamondTypes::GoldDiamond);
    return;
  }
  if (has(DiamondTypes::TripleFireDiamond)) {
    DiamondSpawningList.push_back(DiamondTypes::TripleFireDiamond);
    DiamondSpawningList.push_back(DiamondTypes::TripleFireDiamond);
  } else if (has(DiamondTypes::MagicDiamond)) {
    DiamondSpawningList.push_back(DiamondTypes::MagicDiamond);
  }
  if (has(DiamondTypes::LaserDiamond)) {
    DiamondSpawningList.push_back(DiamondTypes::LaserDiamond);
    DiamondSpawningList.push_back(DiamondTypes::LaserDiamond);
  }
  if (has(DiamondTypes::LoveBurstDiamond)) {
    DiamondSpawningList.push_back(DiamondTypes::LoveBurstDiamond);
    DiamondSpawningList.push_back(DiamondTypes::LoveBurstDiamond);
  } else if (has(DiamondTypes::PlasmaDiamond)) {
    DiamondSpawningList.push_back(DiamondTypes::PlasmaDiamond);
  }
}

// A missing flow counts as not playing. This gates only the drain; filling and spawning don't ask
// it.
bool SpawnDiamondsSystemFeature::RoundIsPlaying() const {
  return quillowmereFlow && quillowmereFlow->Playing() && !quillowmereFlow->Paused();
}

void SpawnDiamondsSystemFeature::OnPostGameUpdate() {
  if (!IsAvailable() || !RoundIsPlaying() || !_drainTimer) return;
  _drainTimer->Update(Engine::deltaTime);
}

// The loss per tick grows with each spawn: at a base of 0.9 and 0.3 per diamond, two spawned
// diamonds make it 1.5.
void SpawnDiamondsSystemFeature::DrainTick() {
  DecreaseDiamondMeterQuantityBy(Config.DecreaseAmountPerTime +
                                 Config.IncreaseAmountAfterSpawn * static_cast<float>(_spawnedCount));
}

void SpawnDiamondsSystemFeature::OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                                        const std::shared_ptr<GemGroup>& group,
                                                        const EntitySet& /*additionalGems*/) {
  if (!group) return;
  _meter += static_cast<float>(CalculateDiamondMeterIncreaseWithGroupSize(Config, *group));
  UpdateView();
}

void SpawnDiamondsSystemFeature::OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                                          const std::shared_ptr<GemGroup>& /*group*/) {
  DecreaseDiamondMeterQuantityBy(Config.DecreaseAmountPerWrongClick);
}

void SpawnDiamondsSystemFeature::OnUpdateDiamondBarByPercentage(float percentage) {
  // The argument is a fraction, not a number of percent: 0.25 with a maximum of 100 adds 25.
  IncreaseDiamondMeterQuantityBy(static_cast<float>(Config.MaxValue) * percentage);
}

void SpawnDiamondsSystemFeature::IncreaseDiamondMeterQuantityBy(float value) {
  _meter += value;
  UpdateView();
}

void SpawnDiamondsSystemFeature::DecreaseDiamondMeterQuantityBy(float value) {
  // A loss larger than the meter empties it: 3 less 10 gives 0.
  if (_meter > 0) _meter = std::max(_meter - value, 0.f);
  UpdateView();
}

void SpawnDiamondsSystemFeature::ResetData() {
  _meter = 0;
  _spawnedCount = 0;
}

int SpawnDiamondsSystemFeature::CalculateDiamondMeterIncreaseWithGroupSize(const SpawnDiamondConfig& config,
                                                                           const GemGroup& group) {
  const int size = group.Size();
  // The big multiplier holds unless the size is below one of the two limits; a size equal to a
  // limit belongs to the class above it.
  float multiplier = config.MagicDiamondMultiplierBig;
  if (size < config.GroupSizeSmall)
    multiplier = config.MagicDiamondMultiplierSmall;
  else if (size < config.GroupSizeMedium)
    multiplier = config.MagicDiamondMultiplierMedium;
  // Gems past the twentieth add nothing, so 25 gems at a multiplier of 3 give 60. Five gems at 1.7
  // give 8.5, which rounds to 8.
  const float gain = multiplier * static_cast<float>(std::min(size, 20));
  return static_cast<int>(std::nearbyint(gain));  // halves to even
}

IngameDiamondTypes SpawnDiamondsSystemFeature::DiamondTypeToIngameDiamondTypes(DiamondTypes kind) {
  // Indexed by the number of the DiamondTypes value, so the entries have to stay in that enum's
  // order and the bound below has to match the table's length.
  static constexpr IngameDiamondTypes table[] = {
      IngameDiamondTypes::MagicDiamond, IngameDiamondTypes::PlasmaDiamond,      IngameDiamondTypes::FriendsDiamond,
      IngameDiamondTypes::LaserDiamond, IngameDiamondTypes::GoldDiamond,        IngameDiamondTypes::TripleMagicDiamond,
      IngameDiamondTypes::LoveBurstDiamond};
  const int index = static_cast<int>(kind);
  if (index < 0 || index > 6) throw engine::ArgumentOutOfRangeException("index");
  return table[index];
}

engine::Coroutine SpawnDiamondsSystemFeature::SpawnRoutine() {
  // Never finishes by itself; it runs until the routines are stopped.
  for (;;) {
    // Waited on as a condition, so that a still screen stays idle while the meter fills.
    if (_meter < static_cast<float>(Config.MaxValue)) {
      auto charging = std::make_shared<engine::WaitWhile>([this] { return _meter < static_cast<float>(Config.MaxValue); });
      co_yield charging;
    }
    // A surplus is spent over several frames: 230 with a maximum of 100 spawns at 230 and at 130,
    // then waits at 30.
    if (TrySpawnDiamondInternal()) {
      engine::Log::Info("Diamond spawned successfully");
      co_yield nullptr;  // at most one diamond a frame
    } else {
      // A failed try leaves the meter full, so without this pause the board would be searched
      // again at once.
      co_yield std::make_shared<engine::WaitForSeconds>(RetryDelay);
    }
  }
}

bool SpawnDiamondsSystemFeature::TrySpawnDiamondInternal() {
  // The list can be empty although kinds are registered, since a kind without a branch in
  // FillDiamondsSpawnOrder adds nothing.
  if (!IsAvailable() || DiamondSpawningList.empty()) return false;
  try {
    // The count walks the list in a circle: with four entries the sixth spawn, at count 5, takes
    // entry 1.
    const DiamondTypes kind =
        DiamondSpawningList[static_cast<std::size_t>(_spawnedCount) % DiamondSpawningList.size()];
    const auto gem = RandomGemForSpawningDiamondOfType(kind);
    if (!gem) return false;
    // Taken before the spawn, because the same cell is read again afterwards to find the diamond
    // that replaced the gem.
    const IntVector2 position = gem->move.target;
    // Meter and count change only after this succeeds, so a refused spawn costs nothing and the
    // same kind is tried again.
    if (!events->SpawnDiamond(kind, position)) return false;
    _meter -= static_cast<float>(Config.MaxValue);  // the display follows with the next change
    ++_spawnedCount;
    events->DiamondSpawned(kind, grid->GetItem(position));
    return true;
  } catch (const std::exception&) {
    // Counts as a failed try, so the exception doesn't end the spawn routine.
    return false;
  }
}

std::shared_ptr<Entity> SpawnDiamondsSystemFeature::RandomGemForSpawningDiamondOfType(DiamondTypes kind) {
  const auto distance = _borderDistance.find(kind);
  UpdatePossibleSpawnPositions(distance == _borderDistance.end() ? 0 : distance->second);
  // Guards the draw below, which would otherwise index an empty vector.
  if (_candidates.empty()) return nullptr;
  const int index = engine::Random::Shared().Range(0, static_cast<int>(_candidates.size()));
  return _candidates[static_cast<std::size_t>(index)];
}

// Leaves out p cells at each side and one further row at the high end of y: a grid 7 wide and 9
// high with p = 2 gives columns 2 to 4 and rows 2 to 5. A p too large for the grid gives no
// candidates.
void SpawnDiamondsSystemFeature::UpdatePossibleSpawnPositions(int p) {
  _candidates.clear();
  _groupSnapshot.clear();
  // The shared pointers copied here own the groups during the scan, so the raw holder pointer
  // below stays valid.
  for (const auto& [id, group] : gemSystem->GemGroups) _groupSnapshot.push_back(group);
  for (int y = p; y < grid->size.y - 1 - p; ++y) {
    for (int x = p; x < grid->size.x - p; ++x) {
      const auto& entity = grid->GetItem(x, y);
      // Diamonds have a type of their own, so one already on the board is not replaced by another.
      if (!entity || entity->type != "Gem") continue;
      const GemGroup* holder = nullptr;
      for (const auto& group : _groupSnapshot)
        if (group->Contains(entity)) {
          holder = group.get();
          break;
        }
      // A gem in no group qualifies, as does each gem when there is no boost system. The order of
      // the tests keeps a null holder away from HasAnySpawnedBoost.
      if (!holder || !boostSystem || !boostSystem->HasAnySpawnedBoost(holder)) _candidates.push_back(entity);
    }
  }
}

void SpawnDiamondsSystemFeature::InitView() {
  if (!diamondMeterViewHandler) return;
  // Without a level configuration the normal look is used.
  const auto mode = levelConfigModel && levelConfigModel->MetagameConfiguration
                        ? levelConfigModel->MetagameConfiguration->Mode()
                        : GameMode::Normal;
  diamondMeterViewHandler->Configure(!AvailableDiamonds.empty(), mode);
}

void SpawnDiamondsSystemFeature::UpdateView() {
  // The fraction is clamped, so a meter of 130 out of 100 shows as a full bar.
  if (diamondMeterViewHandler) diamondMeterViewHandler->UpdateProgress(Config.ValueToPercentage(_meter));
}
