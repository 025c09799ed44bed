#pragma once
// The daily missions: three active at once (one per difficulty) drawn from the configured
// pool, their progress, the points they earn, the daily replacement of completed ones and
// the special-mission rounds the points pay for. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "foundation/injection/inject.h"
#include "meta/missions/missions_manager_config_model.h"
#include "meta/missions/missions_manager_model.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/settings/game_features.h"

class MissionsManager : public IMissionsManager, public Injection::Injectable {
 public:
  static constexpr int SpecialLevelPoints = 5;

  const ActiveMissionsMap& ActiveMissions() override;
  int PreviousPoints() const override { return model_ ? model_->PreviousPoints() : 5; }
  int Points() const override { return model_ ? model_->Points() : 0; }
  bool IsSpecialLevelUnlocked() const override { return Points() > 4; }
  const MissionPrices& Prices() const override { return config_.Prices; }
  MissionProgressTracker& ProgressTracker() override { return *tracker_; }
  IMissionPurchasesManager* PurchasesManager() override { return purchasesManager_; }
  // The application sets it: the purchases manager itself calls back into this one.
  void SetPurchasesManager(IMissionPurchasesManager* manager) { purchasesManager_ = manager; }

  // Loads the stored missions and the shipped configuration (which must read) and merges them.
  void Initialize() override;
  // As Initialize, with a configuration given in place of the shipped one.
  void InitializeWith(MissionsManagerConfigModel config);
  bool IsFeatureUnlocked() const override;
  void CompleteActiveMission(MissionModel& mission) override;
  void OnRoundEnded() override;
  void MarkDirty() override { dirty_ = true; }
  void SaveIfDirty() override;
  MissionModel* ReplaceActiveMissionWithNewMission(MissionModel& mission) override;
  void ReplaceActiveCompletedMissionsIfDayPassed() override;
  void SynchronizePreviousAnimationCounters() override;
  void SpecialLevelPlayed() override;
  int CurrentSpecialLevel() override;
  GameMode CurrentSpecialGameMode();
  std::vector<MissionModel*> CI_GetMissionsWithDiff(MissionDifficulty difficulty) override;
  void CI_SetMission(MissionModel& mission, bool state) override;
  void CI_Reset(MissionModel& mission) override;

  void TrackProgress(MissionType type, int amount);
  void Save();

  const MissionsManagerModel& Model() const { return *model_; }
  const MissionsManagerConfigModel& Config() const { return config_; }
  bool IsDirty() const { return dirty_; }

 private:
  void FillActiveMission(MissionDifficulty difficulty);
  // None when the pool holds no mission of that difficulty.
  MissionModel* DrawNewMission(MissionDifficulty difficulty);

  std::unique_ptr<MissionProgressTracker> tracker_ =
      std::make_unique<MissionProgressTracker>([this](MissionType type, int amount) { TrackProgress(type, amount); },
                                               [this] { SaveIfDirty(); });
  IMissionPurchasesManager* purchasesManager_ = nullptr;
  ActiveMissionsMap activeMissions_;
  MissionsManagerConfigModel config_;
  std::unique_ptr<MissionsManagerModel> model_;
  bool dirty_ = false;

  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(Injection::Injectable, _gameFeatures)
};

GAME_TYPE_NAME(MissionsManager, "MissionsManager")
