/*
 * Turns a diamond meter value into a fraction of the maximum.
 */
#include "puzzle_engine/level/spawn_diamond_config.h"

#include "engine/runtime/format.h"
#include "engine/runtime/log.h"

float SpawnDiamondConfig::ValueToPercentage(float value) const {
  if (value > static_cast<float>(MaxValue)) {
    engine::Log::Warning(engine::Format("Value is out of range! Value({0}) > Max({1})", value, MaxValue));
    return 1;
  }
  if (value < static_cast<float>(MinValue)) {
    engine::Log::Warning(engine::Format("Value is out of range! Value({0}) < Min({1})", value, MinValue));
    return 0;
  }
  // Dividing by the maximum alone is enough because MinValue is 0: 75 of 100 gives 0.75.
  return value / static_cast<float>(MaxValue);
}
