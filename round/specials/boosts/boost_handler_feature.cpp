/*
 * Decides when a boost appears, on which group, and when it goes. The clock update picks a kind
 * from the timing table or the respawn slot, clears the board's spawned boosts and passes the kind
 * on to a random group. Events about changed, broken or expired groups keep the boost system's
 * entries in step, and views learn of spawns and removals through the events object. OnPostInit
 * must run before the first automatic spawn, because it sets up the group callbacks.
 */
#include "round/specials/boosts/boost_handler_feature.h"

#include "engine/platform/random.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/events/ingame_time_info.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/support/gem_group.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<BoostHandlerFeature>(), true);
}

bool BoostHandlerFeature::Playing() const {
  return quillowmereFlow && quillowmereFlow->Playing() && !quillowmereFlow->Paused();
}

void BoostHandlerFeature::OnPostInit() {
  engine::Log::Info("initialize all available boosts: " + std::to_string(boostSystem->RegisteredBoosts.size()));
  // Checked up front, so a missing icon key throws during initialization and not at the first
  // spawn.
  for (const auto& boost : boostSystem->RegisteredBoosts) CheckBoost(*boost);
  IsAutoSpawningEnabled = levelConfigModel ? levelConfigModel->IsAutoSpawnBoostsEnabled : false;
  _expired = [this](const std::string& groupId, const std::shared_ptr<Boost>& boost) {
    LifeTimeExpiredListener(groupId, boost);
  };
  _removed = [this](const std::shared_ptr<GemGroup>& group) { events->RemovedGemGroup(group); };
  _altered = [this](const std::shared_ptr<GemGroup>& previous, const std::shared_ptr<GemGroup>& current) {
    events->AlteredGemGroup(previous, current);
  };
}

void BoostHandlerFeature::CheckBoost(const Boost& boost) {
  // A board without any collection is a data-only board (no views to draw icons on).
  const auto collection = BlueprintCollection::Instance();
  if (!collection) return;
  const std::string key = boost.BlueprintKey();
  if (!collection->HasKey(key)) throw engine::KeyNotFoundException("BlueprintCollection hasn't got key: " + key);
}

void BoostHandlerFeature::OnAlteredGemGroup(const std::shared_ptr<GemGroup>& previous,
                                            const std::shared_ptr<GemGroup>& current) {
  boostSystem->ReplaceSpawnedBoost(previous, current);
}

void BoostHandlerFeature::OnRemovedGemGroup(const std::shared_ptr<GemGroup>& group) {
  // Groups without a boost end here, so they neither raise a removal event nor touch the respawn
  // slot.
  if (!boostSystem->HasAnySpawnedBoost(group)) return;
  const auto boost = boostSystem->GetSpawnedBoostByGroup(group);
  // Sent while the entry still exists; the boost was fetched first because the next call removes
  // it.
  events->RemoveSpawnedBoost(boost, group);
  boostSystem->RemoveSpawnedBoost(group);
  // The slot holds one kind, so a later break overwrites an earlier one. Lucky boosts are not
  // queued.
  if (boost && boost->Type().Base() != BoostType::BaseType::Lucky) _respawnKind = boost->Type().Base();
}

void BoostHandlerFeature::OnPostGameUpdate() {
  if (Playing()) boostSystem->UpdateLifeTimes();
}

void BoostHandlerFeature::OnUpdateGameTime(const IngameTimeInfo& time) {
  if (!IsAutoSpawningEnabled || !Playing()) return;
  const int timeLeft = time.CountdownTimeInSeconds();
  std::optional<BoostType::BaseType> kind = boostSpawnTimings->GetBoostToSpawn(timeLeft);
  // The table goes first. A queued kind waits for an update at which the table has nothing due,
  // and is used up as soon as it is read.
  if (!kind) {
    kind = _respawnKind;
    _respawnKind.reset();
  }
  if (!kind) return;
  // A lucky gem planned for this second takes precedence. The kind chosen above is not put back,
  // as its table entry or respawn slot is already spent.
  if (luckyBoostSystem && luckyBoostSystem->HasLuckyGemSpawnAtTime(timeLeft)) return;
  // Clearing comes before the search, so the old boosts are gone even when no group is found for
  // the new one.
  boostSystem->RemoveAllSpawnedBoosts();
  TrySpawnBoost(*kind);
}

void BoostHandlerFeature::TrySpawnBoost(BoostType::BaseType kind) {
  const auto group = GetRandomNonBoostedGemGroup();
  const auto boost = boostSystem->GetBoostByBaseType(kind);
  if (group)
    SpawnBoost(boost, group);
  else
    engine::Log::Info("Tried to spawn a boost but no gem group was found: " + std::string(engine::EnumName(kind)));
}

std::shared_ptr<GemGroup> BoostHandlerFeature::GetRandomNonBoostedGemGroup() {
  return PickRandomGroup(gemSystem->GetOrCreateGemGroups(_removed, _altered));
}

std::shared_ptr<GemGroup> BoostHandlerFeature::PickRandomGroup(const GemSystem::GemGroupMap& groups) {
  const int n = static_cast<int>(groups.Count());
  const int s = static_cast<int>(boostSystem->SpawnedBoosts.Count());
  // With 6 groups and no boosts, 6 - 0 is above 1 and r is drawn from 0 to 5. With 3 groups and 2
  // boosts the difference is 1, so the scan below looks for the one group left. With no groups the
  // result is null.
  if (n - s > MinNumberOfGemGroupsWithoutBoosts && n > 0) {
    const int r = engine::Random::Shared().Range(0, n);
    return groups.entries()[static_cast<std::size_t>(r)].second;
  }
  if (n - s == 1) {
    for (const auto& [id, group] : groups)
      if (!boostSystem->HasAnySpawnedBoost(group.get())) return group;
  }
  return nullptr;
}

bool BoostHandlerFeature::SpawnBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) {
  if (!group) return false;
  // Allows a spawn before OnPostInit has set the listener.
  if (!_expired) {
    _expired = [this](const std::string& groupId, const std::shared_ptr<Boost>& spawned) {
      LifeTimeExpiredListener(groupId, spawned);
    };
  }
  // Saving comes first, so a refused spawn is never announced to the views.
  if (!boostSystem->SaveSpawnedBoost(boost, group, _expired)) return false;
  events->BoostSpawned(boost, group);
  return true;
}

void BoostHandlerFeature::LifeTimeExpiredListener(const std::string& groupId, const std::shared_ptr<Boost>& /*boost*/) {
  // The event goes out before the entry is removed. Unlike a broken group, an expired boost is not
  // queued to respawn.
  events->DisableSpawnedBoost(groupId);
  boostSystem->RemoveSpawnedBoost(groupId);
}
