#pragma once
// The desktop's social SDK and game-services platform, as the application binds them.
#include <memory>

#include "sdk/social/social_sdk.h"
#include "shell/neighbours/device_services.h"

// The Graph client from the GAME_SOCIAL_* settings; without an address it does not start.
std::shared_ptr<sdk::ISocialSdk> MakeDesktopSocialSdk();
// Achievements on the local platform, its records in "<persistent data>/game_services.json".
std::shared_ptr<IAchievementManager> MakeDesktopAchievements();
