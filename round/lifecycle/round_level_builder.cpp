/*
 * Translates a level configuration into the Level the board plays. Both level builders take their
 * gems from BuildSpawningSet, so colour choice and weights follow one rule, while size, id and
 * additional keys are set by each builder.
 */
#include "round/lifecycle/round_level_builder.h"

#include <string>

#include "puzzle_engine/level/entity_color.h"
#include "puzzle_engine/level/entity_type.h"

namespace RoundLevelBuilder {

std::shared_ptr<SpawningSet> BuildSpawningSet(const LevelConfigModel* config) {
  auto set = std::make_shared<SpawningSet>();
  set->id = 0;
  set->minMoves = 0;
  set->minMoveCreationDistance = 0;
  const bool lucky = config && config->MetagameConfiguration && config->MetagameConfiguration->IsLuckyGame();
  int enabled = 0;
  for (EntityColor color : {EntityColor::Red, EntityColor::Green, EntityColor::Blue, EntityColor::Yellow,
                            EntityColor::Purple}) {
    // Without a configuration every colour plays (the fallback level's choice).
    if (config) {
      auto it = config->EnabledGemColors.find(color);
      // A colour absent from the map counts as disabled, just like one mapped to false.
      if (it == config->EnabledGemColors.end() || !it->second) continue;
    }
    ++enabled;
    SpawningSet::Entry entry;
    entry.definition = EntityType::Definitions::Gem;
    entry.configuration = std::to_string(static_cast<int>(color));
    entry.index = 0;
    entry.min = 0;
    entry.max = -1;
    // The count covers enabled colours only, so the weight depends on the place among them. In a
    // lucky game with Green off, Red, Blue and Yellow get 10 and Purple, the fourth, gets 3.
    entry.weight = lucky && enabled >= 4 ? 3 : 10;
    set->entries.push_back(entry);
  }
  return set;
}

std::shared_ptr<Level> BuildLevel(const LevelConfigModel& config) {
  auto level = std::make_shared<Level>();
  const auto& round = config.MetagameConfiguration;
  level->id = round ? round->Id() : std::string();
  level->active = true;
  level->width = config.Width;
  level->height = config.Height;
  level->spawningSets = {BuildSpawningSet(&config)};
  std::map<std::string, std::string> additional;
  // Keys are written only when they apply, so a reader has to treat a missing key as off.
  if (!config.SpawnConfig.empty()) additional["SpawnDiamondConfiguration"] = config.SpawnConfig;
  if (round && round->FireModeAvailable()) additional["FireModeAvailable"] = "True";
  if (config.EndlessFireMode) additional["EndlessMagicFire"] = "True";
  level->additionalConfig = std::move(additional);
  return level;
}

// A null config is accepted and gives all five colours at weight 10; a given one still filters the
// colours, but its size is ignored.
std::shared_ptr<Level> BuildFallbackLevel(const LevelConfigModel* config) {
  auto level = std::make_shared<Level>();
  level->id = "Default";
  level->active = true;
  level->width = 7;
  level->height = 8;
  level->spawningSets = {BuildSpawningSet(config)};
  level->additionalConfig =
      std::map<std::string, std::string>{{"TimePerRound", "60"}, {"TimeBonusBoost", "true"}, {"SortBoost", "true"}};
  return level;
}

}  // namespace RoundLevelBuilder
