#pragma once
// The level-up and feature-unlocked scenes ("LevelUp", "FeatureUnlocked") and the routines
// that load, configure and show them until they are closed.
#include <cstdint>
#include <memory>

#include "engine/core/routine.h"
#include "foundation/commands/command_factory.h"
#include "shell/settings/game_features.h"
#include "shell/types/game_feature.h"

void RegisterProgressScreens();

// The level-up screen for the new level, with the feature it announces, if any.
engine::RoutinePtr ShowLevelUpScreen(CommandFactory* factory, std::shared_ptr<GameFeatures> features,
                                     std::int32_t newLevel);
engine::RoutinePtr ShowFeatureUnlockedScreen(CommandFactory* factory, std::shared_ptr<GameFeatures> features,
                                             GameFeature feature);
