#pragma once
// The board level a round plays: its size and id from the level configuration, one
// spawning set of the enabled colours (weight 10; 3 for the fourth and fifth colour of a
// lucky game), and the keys the round's features read back from its additional
// configuration. The fallback level stands in when no level configuration exists.
#include <memory>

#include "puzzle_engine/level/level.h"
#include "round/config/level_config_model.h"

namespace RoundLevelBuilder {

std::shared_ptr<SpawningSet> BuildSpawningSet(const LevelConfigModel* config);
std::shared_ptr<Level> BuildLevel(const LevelConfigModel& config);
// "Default", 7 x 8, with "TimePerRound", "TimeBonusBoost" and "SortBoost".
std::shared_ptr<Level> BuildFallbackLevel(const LevelConfigModel* config);

}  // namespace RoundLevelBuilder
