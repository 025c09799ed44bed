#pragma once
// The mission tracking event (action and mission, or no mission), sent only while the
// analytics are up: headless runs have none.
#include <string>

#include "shell/neighbours/mission_models.h"

void TrackMissionAction(const std::string& action, const MissionModel* mission);
