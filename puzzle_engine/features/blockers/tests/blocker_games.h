#pragma once
// The test games of the obstacles: every blocker and cover on a still board (no gravity:
// pieces stay where the rows put them), and the same with the board's gravity. Plain
// gems ("o" + colour) stand in for the pieces, since "g" and "d" are blockers here.
#include <memory>
#include <string>

#include "puzzle_engine/features/blockers/box.h"
#include "puzzle_engine/features/blockers/covers.h"
#include "puzzle_engine/features/blockers/exploding_blocker.h"
#include "puzzle_engine/features/blockers/growing_static_blocker.h"
#include "puzzle_engine/features/blockers/multi_tile_blocker.h"
#include "puzzle_engine/features/blockers/plain_blockers.h"
#include "puzzle_engine/features/blockers/water.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/gravity/simple_trickling_system.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/systems/hit_entity.h"

#define OBSTACLES(X)                                                                                          \
  X(StaticBlocker, staticBlocker) X(StrongStaticBlocker, strongStatic) X(StrongTricklingBlocker, strongFalling) \
  X(SwappableTricklingBlocker, swappableFalling) X(Dirt, dirt) X(Gold, gold) X(Granite, granite)                \
  X(ExplodingBlocker, exploding) X(GrowingStaticBlocker, growing) X(Water, water) X(Box, box)                   \
  X(GoldBox, goldBox) X(TransparentBox, transparentBox) X(ColorBox, colorBox) X(DirtWithItem, dirtWithItem)     \
  X(Chain, chain) X(Ice, ice) X(MultiTileBlocker, multiTile)

#define STILL_OBSTACLE_GAME(X) \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(BackgroundField, backgroundField) X(Gem, gem) X(Spawner, spawner) OBSTACLES(X)
GAME_FEATURE_LIST(StillObstacleGameFeatures, STILL_OBSTACLE_GAME)
class StillObstacleGame : public LibraryEvents<StillObstacleGameFeatures> {};
GAME_TYPE_NAME(StillObstacleGame, "StillObstacleGame")

#define FALLING_OBSTACLE_GAME(X)                                                                                \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(BackgroundField, backgroundField) X(Gem, gem) X(Spawner, spawner) \
  OBSTACLES(X) X(SimpleTricklingSystem, trickling)
GAME_FEATURE_LIST(FallingObstacleGameFeatures, FALLING_OBSTACLE_GAME)
class FallingObstacleGame : public LibraryEvents<FallingObstacleGameFeatures> {};
GAME_TYPE_NAME(FallingObstacleGame, "FallingObstacleGame")

class ObstacleBoard : public FeatureBoard {
 protected:
  HitEntity& hit() { return *Injector::Get<HitEntity>(); }
  // A goal of the round, counted from now on.
  std::shared_ptr<Objective> Goal(const std::string& type, std::int32_t target, EntityColor color = EntityColor::Random) {
    auto objective = std::make_shared<Objective>();
    objective->type = type;
    objective->targetAmount = target;
    objective->color = color;
    round->objectiveProgress.push_back(objective);
    return objective;
  }
  // A match of the pieces, centred on the first.
  static std::shared_ptr<Match> MatchOf(const std::vector<std::shared_ptr<Entity>>& pieces) {
    auto match = std::make_shared<Match>();
    match->entities = pieces;
    match->activeEntity = pieces.empty() ? nullptr : pieces.front();
    return match;
  }
  // What match processing does to a matched piece.
  void Matched(const std::shared_ptr<Entity>& piece, const std::shared_ptr<Match>& match) {
    hit().HitPositionAndNeighbors(piece, 1, match);
  }
};
