#pragma once
// Spawns boosts and keeps them on their groups: once per countdown second it asks the
// timing table for the kind due (or the kind of a broken boosted group, queued), clears the
// spawned boosts and puts that kind on a random valid group; each frame it ticks the life
// times; a boosted group that changes takes its boost along, one that breaks up queues its
// kind again.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "round/config/level_config_model.h"
#include "round/gems/gem_system.h"
#include "round/specials/boosts/boost_spawn_timings.h"
#include "round/specials/boosts/boost_system.h"

class BoostHandlerFeature : public BoostHandler {
 public:
  static constexpr int MinNumberOfGemGroupsWithoutBoosts = 1;

  void OnPostInit() override;
  void OnAlteredGemGroup(const std::shared_ptr<GemGroup>& previous, const std::shared_ptr<GemGroup>& current) override;
  void OnRemovedGemGroup(const std::shared_ptr<GemGroup>& group) override;
  void OnPostGameUpdate() override;
  void OnUpdateGameTime(const IngameTimeInfo& time) override;

  bool IsAutoSpawningEnabled = true;

  std::shared_ptr<GemGroup> GetRandomNonBoostedGemGroup();
  // False without a group, or when the group already carries a boost.
  bool SpawnBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group);
  void TrySpawnBoost(BoostType::BaseType kind);
  std::shared_ptr<GemGroup> PickRandomGroup(const GemSystem::GemGroupMap& groups);
  // The scene's blueprint collection holds the boost's icon (KeyNotFoundException otherwise).
  void CheckBoost(const Boost& boost);
  void LifeTimeExpiredListener(const std::string& groupId, const std::shared_ptr<Boost>& boost);

  const std::optional<BoostType::BaseType>& RespawnKind() const { return _respawnKind; }

 private:
  bool Playing() const;

  std::optional<BoostType::BaseType> _respawnKind;
  SpawnItem::LifeTimeExpiredListener _expired;
  GemSystem::RemovedGemGroup _removed;
  GemSystem::AlteredGemGroup _altered;

  BoostSystem* boostSystem = nullptr;
  Events* events = nullptr;
  Round* round = nullptr;
  QuillowmereFlow* quillowmereFlow = nullptr;
  LevelConfigModel* levelConfigModel = nullptr;
  BoostSpawnTimings* boostSpawnTimings = nullptr;
  GemSystem* gemSystem = nullptr;
  LuckyBoostSystem* luckyBoostSystem = nullptr;
  GAME_INJECT(BoostHandler, boostSystem, events, round, quillowmereFlow, levelConfigModel, boostSpawnTimings,
              gemSystem, luckyBoostSystem)
};

GAME_TYPE_NAME(BoostHandlerFeature, "BoostHandlerFeature")
