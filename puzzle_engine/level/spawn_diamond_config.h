#pragma once
// The diamond meter configuration that a level carries as JSON text. Only the built-in
// default lives here; the diamonds' own module owns the other presets.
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

  // The built-in configuration; never fails.
  static SpawnDiamondConfig DefaultConfig() {
    return SpawnDiamondConfig{100, 0.3f, 10, 0.9f, 4, 8, 1, 2, 3};
  }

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
