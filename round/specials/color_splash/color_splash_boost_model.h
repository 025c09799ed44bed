#pragma once
// Where a colour splash lands and what it paints: a random gem of the visible board off the
// left column and bottom row and outside every boosted group, and the gems around it ring
// by ring (trimmed at random in the last ring) up to the drawn count.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/kernel/model.h"
#include "round/specials/boosts/boost_system.h"

struct ColorSplashBoostBalanceData {
  int MinGemsToPaint = 0;
  int MaxGemsToPaint = 0;  // exclusive

  // By the screen format (portrait, else landscape).
  static ColorSplashBoostBalanceData Default(bool landscape);
  static ColorSplashBoostBalanceData Empowered(bool landscape);
};

class ColorSplashBoostModel : public Model {
 public:
  static constexpr int ColorSplashBorderPadding = 1;

  // None when no gem qualifies (and then no draw).
  std::shared_ptr<Entity> GetTargetEntity();
  std::vector<std::shared_ptr<Entity>> CollectAffectedEntities(const ColorSplashBoostBalanceData& balance,
                                                               IntVector2 centreCell,
                                                               const std::shared_ptr<Entity>& triggerGem);
  bool BorderPaddedNonBoostedGem(const std::shared_ptr<Entity>& entity);

 private:
  Grid* grid = nullptr;
  BoostSystem* boostSystem = nullptr;
  GAME_INJECT(Model, grid, boostSystem)
};

GAME_TYPE_NAME(ColorSplashBoostModel, "ColorSplashBoostModel")
