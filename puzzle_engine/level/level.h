#pragma once
// The description of one board: size, the row strings of its three layers (top row
// first), spawning sets and constraints, objectives, feature settings and a free map of
// further settings. The level builder turns it into entities; this game builds its
// level in memory for every round (a size, spawning sets and settings, no rows).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/level/color_replacer_config.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/level/power_up_config.h"
#include "puzzle_engine/level/spawn_diamond_config.h"
#include "puzzle_engine/level/spawning_set.h"
#include "puzzle_engine/level/trickling_config.h"

class TutorialStep {
 public:
  std::string text;
  static void Describe(JsonFields<TutorialStep>& f) { f.Field("text", &TutorialStep::text); }
};

// A choice list the level editor shows for a dynamic feature.
struct DynamicFeatureGroup {
  std::string name;
  std::vector<std::string> options;
  std::function<void(std::int32_t)> setValue;
  std::function<std::int32_t()> getValue;
};

// The level's dynamic feature groups; filled while a level is edited, never stored.
class Features {
 public:
  std::vector<DynamicFeatureGroup> dynamicFeatures;
  static void Describe(JsonFields<Features>&) {}
};

class Level {
 public:
  class ClimbingGemConfig {
   public:
    std::int32_t maxOnBoard = 0;  // 0 or less: no limit
    std::int32_t maxSpawn = 0;    // 0 or less: every climbing-gem spawner acts
    static void Describe(JsonFields<ClimbingGemConfig>& f) {
      f.Field("maxOnBoard", &ClimbingGemConfig::maxOnBoard).Field("maxSpawn", &ClimbingGemConfig::maxSpawn);
    }
  };

  std::vector<TutorialStep> tutorialSteps;
  std::shared_ptr<TricklingConfig> tricklingConfig = std::make_shared<TricklingConfig>();
  ClimbingGemConfig climbingGemConfig;
  std::string uniqueId = NewUniqueId();
  float hintsDelay = 5;
  float hintsInterval = 4;
  std::shared_ptr<ColorReplacerConfig> colorReplacer;
  std::shared_ptr<PowerUpConfig> powerUpConfig;
  std::string id;
  std::int32_t version = 0;
  bool active = false;
  std::int32_t moves = 0;  // taken when the builder is given no move count
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::optional<std::vector<std::string>> fields;
  std::optional<std::vector<std::string>> items;
  std::optional<std::vector<std::string>> covers;
  std::vector<std::shared_ptr<Objective>> objectives;
  std::optional<std::vector<std::shared_ptr<SpawningConstraints>>> globalSpawningConstraints;
  std::string defaultBoardBackgroundPath;  // "false" in any case: no background
  std::vector<std::shared_ptr<SpawningSet>> spawningSets;
  std::shared_ptr<Features> features;
  std::optional<std::map<std::string, std::string>> additionalConfig;

  static constexpr const char* SpawnDiamondConfigurationKey = "SpawnDiamondConfiguration";

  Level() = default;
  virtual ~Level() = default;

  IntVector2 size() const { return IntVector2(width, height); }
  // The level's diamond meter configuration, or the default one; never fails.
  SpawnDiamondConfig DiamondConfig() const;
  // The set at that list position (not its own id); IndexOutOfRangeException outside.
  std::shared_ptr<SpawningSet> GetSpawningSet(std::int32_t id) const;
  std::shared_ptr<SpawningConstraints> GetGlobalSpawningContraints(const std::string& definition,
                                                                   const std::string& configuration) const;
  std::int32_t GetGlobalSpawningContraintsIndex(const std::string& definition, const std::string& configuration) const;

  // Prepares the level for building: default spawning set, entry indices, feature list.
  void Init();

  // A level without covers is stored with an empty covers array.
  virtual void OnBeforeSerialize();
  virtual void OnAfterDeserialize() {}

  // A GUID in its 36-character form, from a generator of its own (never the board's,
  // so that replays stay exact).
  static std::string NewUniqueId();

  static void Describe(JsonFields<Level>& f);
};

GAME_TYPE_NAME(TutorialStep, "TutorialStep")
GAME_TYPE_NAME(Features, "Features")
GAME_TYPE_NAME(Level, "Level")
GAME_TYPE_NAME(Level::ClimbingGemConfig, "Level.ClimbingGemConfig")
