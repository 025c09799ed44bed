#pragma once
// The obstacles and the drop-item goal as a game lists them, one X-macro block (see
// games/swap_game.h). Order inside: the covers before the plain blockers, so that the
// dirt brushes join the dirt cover's group; ColorBox answers CanBeDestroyed for every
// piece, so a game lists it after any other feature that answers it. ObstacleViews comes
// first: it gives a hit piece that stays its view back before the others see the hit.
#include "puzzle_engine/features/blockers/box.h"
#include "puzzle_engine/features/blockers/covers.h"
#include "puzzle_engine/features/blockers/exploding_blocker.h"
#include "puzzle_engine/features/blockers/growing_static_blocker.h"
#include "puzzle_engine/features/blockers/multi_tile_blocker.h"
#include "puzzle_engine/features/blockers/obstacle_views.h"
#include "puzzle_engine/features/blockers/plain_blockers.h"
#include "puzzle_engine/features/blockers/water.h"

#define OBSTACLE_FEATURES(X)                                                                                \
  X(ObstacleViews, obstacleViews) X(Box, box) X(GoldBox, goldBox) X(TransparentBox, transparentBox)             \
  X(ColorBox, colorBox) X(DirtWithItem, dirtWithItem) X(Chain, chain) X(Ice, ice)                               \
  X(MultiTileBlocker, multiTileBlocker) X(StaticBlocker, staticBlocker) X(StrongStaticBlocker, strongStaticBlocker) \
  X(StrongTricklingBlocker, strongTricklingBlocker) X(SwappableTricklingBlocker, swappableTricklingBlocker)     \
  X(Dirt, dirt) X(Gold, gold) X(Granite, granite) X(ExplodingBlocker, explodingBlocker)                         \
  X(GrowingStaticBlocker, growingStaticBlocker) X(Water, water)
