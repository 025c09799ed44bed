/*
 * Fills the Injector with pairs of a boost, diamond or effect type and the feature class bound to
 * it. The last function is the entry point: it calls the boost and diamond meter bindings from
 * their own headers, then the two groups defined here. The functions are inline because they are
 * defined in a header that several source files may include.
 */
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
#include "round/specials/cubes/flower_cube_boost_feature.h"
#include "round/specials/cubes/super_cube_boost_feature.h"
#include "round/specials/diamond_meter/bind_diamond_meter_features.h"
#include "round/specials/diamonds/diamond_kinds.h"
#include "round/specials/diamonds/laser_diamond_feature.h"
#include "round/specials/diamonds/love_burst_diamond_feature.h"
#include "round/specials/lucky/lucky_boost_system_feature.h"
#include "round/specials/lucky/lucky_gem_boost_feature.h"
#include "round/specials/time_bonus/time_bonus_boost_feature.h"

// The cubes, the lucky gem with its scheduler, and the six diamond kinds.
inline void BindCubeLuckyAndDiamondKinds() {
  // Each kind needs a line of its own, with the kind first and its feature second.
  Injector::Bind<FlowerCubeBoost, FlowerCubeBoostFeature>();
  Injector::Bind<LuckyGemBoost, LuckyGemBoostFeature>();
  Injector::Bind<SuperCubeBoost, SuperCubeBoostFeature>();
  Injector::Bind<LuckyBoostSystem, LuckyBoostSystemFeature>();
  Injector::Bind<MagicDiamond, MagicDiamondFeature>();
  Injector::Bind<PlasmaDiamond, PlasmaDiamondFeature>();
  Injector::Bind<LaserDiamond, LaserDiamondFeature>();
  Injector::Bind<GoldDiamond, GoldDiamondFeature>();
  Injector::Bind<TripleFireDiamond, TripleFireDiamondFeature>();
  Injector::Bind<LoveBurstDiamond, LoveBurstDiamondFeature>();
}

// Variants count as separate types: the empowered splash and the binary and supernova black holes
// each have their own binding beside the plain one. The last line binds no boost but the highlight
// effect for spawned boosts.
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

// A new kind belongs in one of the two helpers above, so that callers of this function pick it up
// without any change.
inline void BindSpecialsFeatures() {
  BindBoostFeatures();
  BindDiamondMeterFeatures();
  BindBoostKinds();
  BindCubeLuckyAndDiamondKinds();
}
