#pragma once
// The game mode of a round; a special mission plays one of the modes other than Normal.
#include "engine/runtime/enum_table.h"

enum class GameMode : int {
  Normal = 0,
  DiamondsAsGold = 1,
  GoldDrop = 2,
  GemsAsCoins = 3,
  CollectAllColors = 4,
  PushPanic = 5,
  BiggestGroup = 6,
  CollectGoldDust = 7,
  Grinding = 8,
};
GAME_ENUM(GameMode, GAME_ENUM_VALUE(Normal), GAME_ENUM_VALUE(DiamondsAsGold), GAME_ENUM_VALUE(GoldDrop),
          GAME_ENUM_VALUE(GemsAsCoins), GAME_ENUM_VALUE(CollectAllColors), GAME_ENUM_VALUE(PushPanic),
          GAME_ENUM_VALUE(BiggestGroup), GAME_ENUM_VALUE(CollectGoldDust), GAME_ENUM_VALUE(Grinding))
