/*
 * Holds the part of the missions that survives a restart and lists its fields for the serializer
 * base. The setters only change memory; storing the record is a separate step for the owner.
 */
#pragma once
// The stored missions: every mission of the pool with its progress, and the points.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/neighbours/mission_models.h"

class MissionsManagerModel : public CommonSerializer<MissionsManagerModel> {
 public:
  static constexpr const char* StoreName = "Missions";
  static constexpr std::int32_t Version = 1;

  ::MissionModeStatus MissionModeStatus = ::MissionModeStatus::MissionModeStatusLocked;
  std::int32_t NumberSpecialRoundsPlayed = 0;
  std::vector<MissionModel> AllMissions;

  // The points the missions screen last showed, 0..5.
  std::int32_t PreviousPoints() const { return std::clamp(_previousPoints, 0, 5); }
  void SetPreviousPoints(std::int32_t value) { _previousPoints = std::clamp(value, 0, 5); }
  // Not clamped: it can exceed 5.
  std::int32_t Points() const { return _points; }
  void SetPoints(std::int32_t value) { _points = value; }

  // These names are the keys of the stored record, so renaming one cuts existing saves off from
  // their value.
  static void Describe(JsonFields<MissionsManagerModel>& f) {
    f.Field("MissionModeStatus", &MissionsManagerModel::MissionModeStatus)
        .Field("NumberSpecialRoundsPlayed", &MissionsManagerModel::NumberSpecialRoundsPlayed)
        .Field("AllMissions", &MissionsManagerModel::AllMissions)
        .Field("_previousPoints", &MissionsManagerModel::_previousPoints)
        .Field("_points", &MissionsManagerModel::_points);
  }

 private:
  // A new record starts with 5 previous points but 0 points, so the two differ until they are
  // first synchronized.
  std::int32_t _previousPoints = 5;
  std::int32_t _points = 0;
};
