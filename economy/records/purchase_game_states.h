/*
 * Plain records whose Describe functions tie each member to its JSON key.
 */
#pragma once
// The "gamestate" objects of the boost and life purchase answers; a member missing from
// the answer keeps 0.
#include <cstdint>

#include "foundation/json/json_fields.h"

// Can be filled by position, as in {1, 2, 3, 4, 5, 0, 0}, so the member order is part of its use:
// the fifth number is SuperCubes.
struct BuyBoostGameState {
  std::int32_t Bombs = 0;
  std::int32_t Time = 0;
  std::int32_t ColorSplash = 0;
  std::int32_t BlackHoles = 0;
  std::int32_t SuperCubes = 0;
  std::int32_t Gold = 0;
  std::int32_t Coins = 0;
  static void Describe(JsonFields<BuyBoostGameState>& f) {
    f.Field("bomb_boosts", &BuyBoostGameState::Bombs)
        .Field("time_boosts", &BuyBoostGameState::Time)
        .Field("color_boosts", &BuyBoostGameState::ColorSplash)
        .Field("hole_boosts", &BuyBoostGameState::BlackHoles)
        .Field("sort_boosts", &BuyBoostGameState::SuperCubes)
        .Field("gold", &BuyBoostGameState::Gold)
        .Field("coins", &BuyBoostGameState::Coins);
  }
};

struct BuyLifeGameState {
  std::int32_t Lifes = 0;
  std::int32_t Gold = 0;
  static void Describe(JsonFields<BuyLifeGameState>& f) {
    // The key is "lifes", not the "lives" used elsewhere; renaming it here would leave the count
    // at 0.
    f.Field("lifes", &BuyLifeGameState::Lifes).Field("gold", &BuyLifeGameState::Gold);
  }
};
