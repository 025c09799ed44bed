#pragma once
// Serves the dispatcher's statistics and progress trackers with the round's own; bind
// before the dispatcher is first requested.
#include "puzzle_engine/kernel/injector.h"
#include "round/statistics/ingame_mission_progress_tracker_feature.h"
#include "round/statistics/ingame_statistics_tracker_feature.h"

inline void BindStatisticsFeatures() {
  Injector::Bind<IngameStatisticsTracker, IngameStatisticsTrackerFeature>();
  Injector::Bind<IngameMissionProgressTracker, IngameMissionProgressTrackerFeature>();
  Injector::Bind<EoRProgressTracker, EoRProgressTrackerFeature>();
  Injector::Bind<EoRTrackingProgressTracker, EoRTrackingProgressTrackerFeature>();
}
