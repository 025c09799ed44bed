#pragma once
// Every boost and diamond feature of a round in one call; bind before the dispatcher is
// first requested (the round's own binding calls it next to the board play's).
#include "puzzle_engine/kernel/injector.h"
#include "round/specials/boosts/bind_boost_features.h"
#include "round/specials/boosts/boost_feature.h"
#include "round/specials/diamond_meter/bind_diamond_meter_features.h"

// The kinds whose effects are built elsewhere stand in neutral until they are.
inline void BindNeutralBoostKinds() {
  Injector::Bind<EmpoweredColorSplashBoost, NeutralBoost<EmpoweredColorSplashBoost>>();
  Injector::Bind<FlowerCubeBoost, NeutralBoost<FlowerCubeBoost>>();
  Injector::Bind<LuckyGemBoost, NeutralBoost<LuckyGemBoost>>();
  Injector::Bind<SuperNovaBlackHoleBoost, NeutralBoost<SuperNovaBlackHoleBoost>>();
  Injector::Bind<BinaryBlackHoleBoost, NeutralBoost<BinaryBlackHoleBoost>>();
  Injector::Bind<SuperCubeBoost, NeutralBoost<SuperCubeBoost>>();
  Injector::Bind<BlackHoleBoost, NeutralBoost<BlackHoleBoost>>();
  Injector::Bind<MysticBombBoost, NeutralBoost<MysticBombBoost>>();
  Injector::Bind<TimeBonusBoost, NeutralBoost<TimeBonusBoost>>();
  Injector::Bind<ColorSplashBoost, NeutralBoost<ColorSplashBoost>>();
}

inline void BindSpecialsFeatures() {
  BindBoostFeatures();
  BindDiamondMeterFeatures();
  BindNeutralBoostKinds();
}
