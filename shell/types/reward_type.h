/*
 * Numbers the rewards from 0 to 21, with None as the zero value, and registers them through
 * GAME_ENUM. An added kind belongs in both lists.
 */
#pragma once
// The kinds of one meta-game reward.
#include "engine/runtime/enum_table.h"

enum class RewardType : int {
  None = 0,
  Lives = 1,
  // Gold is 2 and Coins 3 here, while ResourceType has Coins as 2 and Gold as 3. Casting the
  // number across would swap the two, so convert by name.
  Gold = 2,
  Coins = 3,
  Bomb = 4,
  Time = 5,
  Color = 6,
  EnhancedColor = 7,
  Hole = 8,
  EnhancedHole = 9,
  Sort = 10,
  EnhancedSort = 11,
  UnlimitedLife = 12,
  UnlimitedBomb = 13,
  UnlimitedTime = 14,
  UnlimitedColor = 15,
  UnlimitedHole = 16,
  UnlimitedSort = 17,
  WoodSpin = 18,
  DiamondSpin = 19,
  DoubleXp = 20,
  LivesMult = 21,
};
GAME_ENUM(RewardType, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Lives), GAME_ENUM_VALUE(Gold), GAME_ENUM_VALUE(Coins),
          GAME_ENUM_VALUE(Bomb), GAME_ENUM_VALUE(Time), GAME_ENUM_VALUE(Color), GAME_ENUM_VALUE(EnhancedColor),
          GAME_ENUM_VALUE(Hole), GAME_ENUM_VALUE(EnhancedHole), GAME_ENUM_VALUE(Sort), GAME_ENUM_VALUE(EnhancedSort),
          GAME_ENUM_VALUE(UnlimitedLife), GAME_ENUM_VALUE(UnlimitedBomb), GAME_ENUM_VALUE(UnlimitedTime),
          GAME_ENUM_VALUE(UnlimitedColor), GAME_ENUM_VALUE(UnlimitedHole), GAME_ENUM_VALUE(UnlimitedSort),
          GAME_ENUM_VALUE(WoodSpin), GAME_ENUM_VALUE(DiamondSpin), GAME_ENUM_VALUE(DoubleXp), GAME_ENUM_VALUE(LivesMult))
