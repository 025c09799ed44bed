#pragma once
// The diamond meter presets a round can be configured with, until the diamonds' own
// module brings them.
#include "puzzle_engine/level/spawn_diamond_config.h"

enum class SpawnDiamondConfigType : int { Default = 0, Gold = 1, Grinding = 2, Sort = 3, Lucky = 4, DevCustom = 5 };

struct SpawnDiamondConfigPresets {
  static SpawnDiamondConfig DefaultConfig() { return SpawnDiamondConfig::DefaultConfig(); }
  static SpawnDiamondConfig SortOrLuckyConfig() {
    SpawnDiamondConfig c = DefaultConfig();
    c.MagicDiamondMultiplierSmall = 1;
    c.MagicDiamondMultiplierMedium = 1.6f;
    c.MagicDiamondMultiplierBig = 1.6f;
    return c;
  }
  static SpawnDiamondConfig GoldModeConfig() { return SpawnDiamondConfig{100, 0.3f, 5, 0, 4, 8, 1, 1.7f, 1.7f}; }
  // Every value given (the developer round set-up's own meter).
  static SpawnDiamondConfig CustomConfig(std::int32_t maxValue, float increaseAmountAfterSpawn,
                                         float decreaseAmountPerWrongClick, float decreaseAmountPerTime,
                                         std::int32_t groupSizeSmall, std::int32_t groupSizeMedium,
                                         float magicDiamondMultiplierSmall, float magicDiamondMultiplierMedium,
                                         float magicDiamondMultiplierBig) {
    return SpawnDiamondConfig{maxValue,       increaseAmountAfterSpawn,    decreaseAmountPerWrongClick,
                              decreaseAmountPerTime, groupSizeSmall,       groupSizeMedium,
                              magicDiamondMultiplierSmall, magicDiamondMultiplierMedium, magicDiamondMultiplierBig};
  }
  static SpawnDiamondConfig GrindingModeConfig() {
    SpawnDiamondConfig c = DefaultConfig();
    c.DecreaseAmountPerWrongClick = 5;
    return c;
  }
};
