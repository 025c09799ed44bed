#pragma once
// One boost's shop data and the boost shop's table, as the shell and the round read them;
// the economy fills the table from "Settings/BoostSettings".
#include <cstdint>

#include "engine/runtime/type_name.h"
#include "shell/settings/game_features.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/resource_type.h"

struct BoostConfiguration {
  ::BoostBaseType BaseType = ::BoostBaseType::MysticBomb;
  std::int32_t Price = 0;
  ::ResourceType ResourceType = ::ResourceType::Coins;  // coins or gold

  // The unlock level of the boost's feature; fails when the feature opens nowhere, and
  // for a kind without a feature.
  std::int32_t GetRequiredLevel(const GameFeatures& features) const;
  static GameFeature FeatureOf(BoostBaseType type);
};

class IBoostConfigurations {
 public:
  virtual ~IBoostConfigurations() = default;
  virtual void Initialize() = 0;
  virtual const BoostConfiguration& operator[](BoostBaseType type) const = 0;
};

GAME_TYPE_NAME(IBoostConfigurations, "IBoostConfigurations")
