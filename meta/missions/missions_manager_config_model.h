#pragma once
// The shipped missions configuration ("Settings/MissionSettings"): the pool, the prices and
// the special-mission modes in the order they are offered.
#include <string_view>
#include <vector>

#include "round/model/game_mode.h"
#include "shell/neighbours/mission_models.h"

struct MissionsManagerConfigModel {
  static constexpr const char* SettingsPath = "Settings/MissionSettings";

  MissionPrices Prices;
  std::vector<GameMode> AvailableLevelTypes;
  std::vector<MissionConfigModel> MissionConfigs;

  // Fails with "Missions local file not found at Settings/MissionSettings" when missing.
  static MissionsManagerConfigModel Load();
  // Fails with a format error naming what does not read. Mission members are matched
  // without regard to case.
  static MissionsManagerConfigModel FromText(std::string_view json);
};
