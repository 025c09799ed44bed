/*
 * Turns a boost kind into the game feature that gates it, then looks up that feature's unlock
 * level in the table passed in. Neither step falls back to a default: both throw, so a returned
 * number is a level the table really holds.
 */
#include "shell/economy_contracts/boost_configuration.h"

#include <string>

#include "engine/runtime/exceptions.h"

GameFeature BoostConfiguration::FeatureOf(BoostBaseType type) {
  switch (type) {
    case BoostBaseType::MysticBomb: return GameFeature::BombBoost;
    case BoostBaseType::TimeBonus: return GameFeature::TimeBoost;
    case BoostBaseType::ColorSplash: return GameFeature::ColorBoost;
    case BoostBaseType::BlackHole: return GameFeature::HoleBoost;
    case BoostBaseType::SuperCube: return GameFeature::SuperCubeBoost;
    case BoostBaseType::Lucky: return GameFeature::LuckyGem;
  }
  // Reached by a value outside the six cases, such as a cast integer.
  throw engine::ArgumentOutOfRangeException("BaseType", "No feature for boost kind " +
                                                            std::to_string(static_cast<int>(type)));
}

std::int32_t BoostConfiguration::GetRequiredLevel(const GameFeatures& features) const {
  GameFeature feature = FeatureOf(BaseType);
  auto level = features.GetUnlockLevel(feature);
  if (!level)
    throw engine::InvalidOperationException("No unlock level for " + std::string(engine::EnumName(feature)));
  return *level;
}
