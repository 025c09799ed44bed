#pragma once
// The diamond meter configuration that a level carries as JSON text, with its presets.
#include <cstdint>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"

class SpawnDiamondConfig {
 public:
  std::int32_t MaxValue = 0;
  float IncreaseAmountAfterSpawn = 0;
  float DecreaseAmountPerWrongClick = 0;
  float DecreaseAmountPerTime = 0;
  std::int32_t GroupSizeSmall = 0;
  std::int32_t GroupSizeMedium = 0;
  float MagicDiamondMultiplierSmall = 0;
  float MagicDiamondMultiplierMedium = 0;
  float MagicDiamondMultiplierBig = 0;

  // The lower end of the meter (not written to the level).
  static constexpr std::int32_t MinValue = 0;

  // The built-in configuration; never fails.
  static SpawnDiamondConfig DefaultConfig() {
    return SpawnDiamondConfig{100, 0.3f, 10, 0.9f, 4, 8, 1, 2, 3};
  }
  static SpawnDiamondConfig SortOrLuckyConfig() { return SpawnDiamondConfig{100, 0.3f, 10, 0.9f, 4, 8, 1, 1.6f, 1.6f}; }
  static SpawnDiamondConfig GoldModeConfig() { return SpawnDiamondConfig{100, 0.3f, 5, 0, 4, 8, 1, 1.7f, 1.7f}; }
  static SpawnDiamondConfig GrindingModeConfig() { return SpawnDiamondConfig{100, 0.3f, 5, 0.9f, 4, 8, 1, 2, 3}; }
  // Every value given (the developer round set-up's own meter).
  static SpawnDiamondConfig CustomConfig(float decreaseTime, float increaseAmountPerSpawn, float decreaseWrong,
                                         std::int32_t max, std::int32_t small, std::int32_t med, float smallMulti,
                                         float medMulti, float bigMulti) {
    return SpawnDiamondConfig{max, increaseAmountPerSpawn, decreaseWrong, decreaseTime, small, med,
                              smallMulti, medMulti, bigMulti};
  }

  // The meter's fraction for the display: clamped to 0..1, with a warning outside it.
  float ValueToPercentage(float value) const;

  static void Describe(JsonFields<SpawnDiamondConfig>& f) {
    f.Field("MaxValue", &SpawnDiamondConfig::MaxValue)
        .Field("IncreaseAmountAfterSpawn", &SpawnDiamondConfig::IncreaseAmountAfterSpawn)
        .Field("DecreaseAmountPerWrongClick", &SpawnDiamondConfig::DecreaseAmountPerWrongClick)
        .Field("DecreaseAmountPerTime", &SpawnDiamondConfig::DecreaseAmountPerTime)
        .Field("GroupSizeSmall", &SpawnDiamondConfig::GroupSizeSmall)
        .Field("GroupSizeMedium", &SpawnDiamondConfig::GroupSizeMedium)
        .Field("MagicDiamondMultiplierSmall", &SpawnDiamondConfig::MagicDiamondMultiplierSmall)
        .Field("MagicDiamondMultiplierMedium", &SpawnDiamondConfig::MagicDiamondMultiplierMedium)
        .Field("MagicDiamondMultiplierBig", &SpawnDiamondConfig::MagicDiamondMultiplierBig);
  }
};

GAME_TYPE_NAME(SpawnDiamondConfig, "SpawnDiamondConfig")
