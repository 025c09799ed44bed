#pragma once
// Feeds the round's counts into the daily missions when a Normal round ends, is left or
// is restarted from the pause menu, if the missions feature is unlocked.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "round/config/level_config_model.h"
#include "round/statistics/ingame_statistics_tracker_feature.h"
#include "round/support/metagame_ingame_injection_proxy.h"
#include "shell/neighbours/i_missions_manager.h"

class IngameMissionProgressTrackerFeature : public IngameMissionProgressTracker {
 public:
  void OnLevelInitialized() override;
  void OnGameHasFinished() override { TrackProgress(); }
  void OnGameQuit() override { TrackProgress(); }
  void OnGameRestarted() override { TrackProgress(); }

  // The whole report, in its fixed order; nothing without missions or outside Normal.
  void TrackProgress();
  // For rounds built without the application (tests, the developer board).
  void SetMissionsManager(std::shared_ptr<IMissionsManager> manager);

 private:
  std::shared_ptr<IMissionsManager> _missions;
  MissionProgressTracker* _missionProgressTracker = nullptr;

  IngameStatisticsTracker* _ingameStatisticsTracker = nullptr;
  LevelConfigModel* _config = nullptr;
  TimeBasedObjectiveSystem* _timeSystem = nullptr;
  MetagameIngameInjectionProxy* _metagame = nullptr;
  GAME_INJECT(IngameMissionProgressTracker, _ingameStatisticsTracker, _config, _timeSystem, _metagame)
};

// The end-of-round progress trackers: they hold the statistics and do nothing more.
class EoRProgressTrackerFeature : public EoRProgressTracker {
 private:
  IngameStatisticsTracker* _ingameStatisticsTracker = nullptr;
  GAME_INJECT(EoRProgressTracker, _ingameStatisticsTracker)
};

class EoRTrackingProgressTrackerFeature : public EoRTrackingProgressTracker {
 private:
  IngameStatisticsTracker* _ingameStatisticsTracker = nullptr;
  GAME_INJECT(EoRTrackingProgressTracker, _ingameStatisticsTracker)
};

GAME_TYPE_NAME(IngameMissionProgressTrackerFeature, "IngameMissionProgressTrackerFeature")
GAME_TYPE_NAME(EoRProgressTrackerFeature, "EoRProgressTrackerFeature")
GAME_TYPE_NAME(EoRTrackingProgressTrackerFeature, "EoRTrackingProgressTrackerFeature")
