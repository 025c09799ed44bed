#pragma once
// Every boost and diamond feature of a round in one call; bind before the dispatcher is
// first requested (the round's own binding calls it next to the board play's).
#include "puzzle_engine/kernel/injector.h"
#include "round/specials/black_holes/black_hole_boost_features.h"
#include "round/specials/bomb/mystic_bomb_boost_feature.h"
#include "round/specials/boost_views/boost_spawn_gem_group_highlight_effect_feature.h"
#include "round/specials/boosts/bind_boost_features.h"
#include "round/specials/boosts/boost_feature.h"
#include "round/specials/color_splash/color_splash_boost_features.h"
#include "round/specials/diamond_meter/bind_diamond_meter_features.h"
#include "round/specials/time_bonus/time_bonus_boost_feature.h"

// The kinds whose effects are built elsewhere stand in neutral until they are.
inline void BindNeutralBoostKinds() {
  Injector::Bind<FlowerCubeBoost, NeutralBoost<FlowerCubeBoost>>();
  Injector::Bind<LuckyGemBoost, NeutralBoost<LuckyGemBoost>>();
  Injector::Bind<SuperCubeBoost, NeutralBoost<SuperCubeBoost>>();
}

inline void BindBoostKinds() {
  Injector::Bind<MysticBombBoost, MysticBombBoostFeature>();
  Injector::Bind<TimeBonusBoost, TimeBonusBoostFeature>();
  Injector::Bind<ColorSplashBoost, ColorSplashBoostFeature>();
  Injector::Bind<EmpoweredColorSplashBoost, EmpoweredColorSplashBoostFeature>();
  Injector::Bind<BlackHoleBoost, BlackHoleBoostFeature>();
  Injector::Bind<BinaryBlackHoleBoost, BinaryBlackHoleBoostFeature>();
  Injector::Bind<SuperNovaBlackHoleBoost, SuperNovaBlackHoleBoostFeature>();
  Injector::Bind<BoostSpawnGemGroupHighlightEffect, BoostSpawnGemGroupHighlightEffectFeature>();
}

inline void BindSpecialsFeatures() {
  BindBoostFeatures();
  BindDiamondMeterFeatures();
  BindBoostKinds();
  BindNeutralBoostKinds();
}
