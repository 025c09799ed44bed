#pragma once
// The diamond meter: valid groups fill it (by group size), misclicks and time drain it,
// and whenever it stands at its maximum the next kind of the round's spawn order replaces
// a random gem that lies in no boosted group, inside the kind's border distance; the
// maximum is taken off the meter and what lay above it stays.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/level/spawn_diamond_config.h"
#include "round/config/level_config_model.h"
#include "round/gems/gem_system.h"
#include "round/model/ingame_diamond_types.h"
#include "round/specials/boosts/board_routines.h"
#include "round/specials/boosts/boost_system.h"
#include "round/specials/diamond_meter/diamond_meter_views.h"
#include "round/support/time_scheduler.h"

class SpawnDiamondsSystemFeature : public SpawnDiamondsSystem {
 public:
  static constexpr float RetryDelay = 0.2f;

  void OnPostInit() override;
  void OnPostGameUpdate() override;
  void OnProcessValidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              const EntitySet& additionalGems) override;
  void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group) override;
  void OnUpdateDiamondBarByPercentage(float percentage) override;

  // Called by the kinds while the level initialises.
  void RegisterDiamond(DiamondTypes kind, int borderPadding);
  void SetupAvailableDiamonds(const SpawnDiamondConfig& config);
  void FillDiamondsSpawnOrder();
  bool TrySpawnDiamondInternal();
  std::shared_ptr<Entity> RandomGemForSpawningDiamondOfType(DiamondTypes kind);
  void UpdatePossibleSpawnPositions(int paddingFromBorder);
  void InitView();
  void UpdateView();
  void IncreaseDiamondMeterQuantityBy(float value);
  void DecreaseDiamondMeterQuantityBy(float value);
  void ResetData();

  static int CalculateDiamondMeterIncreaseWithGroupSize(const SpawnDiamondConfig& config, const GemGroup& group);
  // The fixed kind-to-bit table; ArgumentOutOfRangeException outside 0..6.
  static IngameDiamondTypes DiamondTypeToIngameDiamondTypes(DiamondTypes kind);

  bool IsAvailable() const { return _hasConfig && !AvailableDiamonds.empty(); }
  float Meter() const { return _meter; }
  int SpawnedCount() const { return _spawnedCount; }
  const std::vector<std::shared_ptr<Entity>>& Candidates() const { return _candidates; }

  SpawnDiamondConfig Config;
  std::vector<DiamondTypes> AvailableDiamonds;
  std::vector<DiamondTypes> DiamondSpawningList;

 private:
  engine::Coroutine SpawnRoutine();
  void DrainTick();
  bool RoundIsPlaying() const;

  bool _hasConfig = false;
  float _meter = 0;
  int _spawnedCount = 0;
  std::unique_ptr<TimeScheduler> _drainTimer;
  std::vector<std::shared_ptr<Entity>> _candidates;
  std::vector<std::shared_ptr<GemGroup>> _groupSnapshot;
  std::map<DiamondTypes, int> _borderDistance;
  BoardRoutines _routines;  // the spawn routine, stopped with the board

  Round* round = nullptr;
  LevelConfigModel* levelConfigModel = nullptr;
  DiamondMeterViewHandler* diamondMeterViewHandler = nullptr;
  QuillowmereFlow* quillowmereFlow = nullptr;
  Grid* grid = nullptr;
  Events* events = nullptr;
  GemSystem* gemSystem = nullptr;
  BoostSystem* boostSystem = nullptr;
  GAME_INJECT(SpawnDiamondsSystem, round, levelConfigModel, diamondMeterViewHandler, quillowmereFlow, grid, events,
              gemSystem, boostSystem)
};

// The number of diamond effects under way.
class ActiveDiamondSystemFeature : public ActiveDiamondSystem {
 public:
  void OnPostInit() override { _count = 0; }
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { ++_count; }
  void OnDiamondDissolved(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) override {
    --_count;
  }
  bool IsAnyDiamondActive() const { return _count > 0; }
  int Count() const { return _count; }

 private:
  int _count = 0;
};

GAME_TYPE_NAME(SpawnDiamondsSystemFeature, "SpawnDiamondsSystemFeature")
GAME_TYPE_NAME(ActiveDiamondSystemFeature, "ActiveDiamondSystemFeature")
