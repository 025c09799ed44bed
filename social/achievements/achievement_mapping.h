#pragma once
// Each achievement type's identifier on the game-services platform (build settings).
#include <map>
#include <string>

#include "shell/neighbours/achievement.h"

namespace Achievement {
const std::map<Type, std::string>& AchievementMapping();
}
