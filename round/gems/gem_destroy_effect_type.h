#pragma once
// The removal effect that goes with every removal of gems (the board effects pick the
// explosion by it).
#include "engine/runtime/enum_table.h"

enum class GemDestroyEffectType : int {
  Default = 0,
  GemExplosion = 1,
  BombExplosion = 2,
  FireModeExplosion = 3,
  LoveBurstDiamondExplosion = 4,
  SuperNovaExplosion = 5,
};

GAME_ENUM(GemDestroyEffectType, GAME_ENUM_VALUE(Default), GAME_ENUM_VALUE(GemExplosion),
          GAME_ENUM_VALUE(BombExplosion), GAME_ENUM_VALUE(FireModeExplosion),
          GAME_ENUM_VALUE(LoveBurstDiamondExplosion), GAME_ENUM_VALUE(SuperNovaExplosion))
