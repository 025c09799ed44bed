/*
 * Flattens a mission into the record the tracking call takes, and drops the action while tracking
 * is not initialised.
 */
#include "meta/missions/mission_tracking.h"

#include "telemetry/game_tracking/tracking_calls.h"
#include "telemetry/tracking/tracking.h"

void TrackMissionAction(const std::string& action, const MissionModel* mission) {
  if (!Zintu::Services::Tracking::Tracking::IsInitialized()) return;
  // An action without a mission, or with an unconfigured one, is still sent, with a null mission.
  // Returning here also keeps the kind below from being read through a null pointer.
  if (!mission || !mission->MissionConfigModel) {
    TrackingCalls::TrackMission(action, nullptr);
    return;
  }
  TrackedMission tracked{mission->Id, mission->Progress(), std::string(engine::EnumName(mission->MissionConfigModel->Kind)),
                         mission->Goal(), mission->Type()};
  TrackingCalls::TrackMission(action, &tracked);
}
