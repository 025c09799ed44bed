#pragma once
// What the missions screens show for a mission type: its sprite's name and its description.
#include <optional>
#include <string>

#include "shell/neighbours/mission_models.h"

class MissionsInfoHelper {
 public:
  // None for an unset mission.
  static std::optional<std::string> GetSpriteForMission(const MissionModel* mission);
  // None for a type outside the table.
  static std::optional<std::string> GetSpriteForMissionType(MissionType type);
  // The key's text with the goal; "MISSING:" and the type's name for a type outside the table.
  static std::string GetLocalizedDescriptionTextForMission(const MissionModel& mission);
  // The description key the goal selects (the plural one from 2 up), or none.
  static const char* DescriptionKey(MissionType type, int goal);
};
