#pragma once
// The lucky gem: a tap on it clears every gem of the board, scores them, shakes the frame
// and queues one of the twelve pictures in the spawners, so that the refill draws it;
// diamonds stay where they are and the picture starts above them. On a Custom layout
// there is no picture and the refill is random.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/grid/matrix.h"
#include "puzzle_engine/level/entity_color.h"
#include "round/config/level_config_model.h"
#include "round/specials/boosts/boost_feature.h"

class LuckyGemBoostFeature : public BoostFeature<LuckyGemBoost> {
 public:
  // Registers when the round's lucky gems are available, whatever the enabled boosts.
  void OnLevelInitialized() override;
  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override;
  // Each spawner's queue gets its column of the picture, from above the column's diamonds
  // (ignoreDiamonds: from the bottom row) up to the top visible row.
  void FillSpawnQueueWithShape(const Matrix<EntityColor>& colorGrid, bool ignoreDiamonds);
  // A gem for the spawner's queue, not yet on the board.
  std::shared_ptr<Entity> CreateGem(const Entity& spawner, EntityColor color, IntVector2 cell);

 private:
  LevelConfigModel* levelConfigModel = nullptr;
  LuckyBoostSystem* luckyBoostSystem = nullptr;
  Events* events = nullptr;
  Pool* pool = nullptr;
  GAME_INJECT(BoostFeature<LuckyGemBoost>, levelConfigModel, luckyBoostSystem, events, pool)
};

GAME_TYPE_NAME(LuckyGemBoostFeature, "LuckyGemBoostFeature")
