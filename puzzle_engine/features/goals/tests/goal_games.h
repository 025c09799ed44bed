#pragma once
// The goal features' test games: hidden shapes over the floor features, gem growers with
// the pause requests turned into the round's pause.
#include "puzzle_engine/clock/pauses.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/goals/gem_grower.h"
#include "puzzle_engine/features/goals/gem_objective.h"
#include "puzzle_engine/features/goals/hidden_shape.h"
#include "puzzle_engine/features/testing/feature_probe.h"
#include "puzzle_engine/features/testing/test_pieces.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/spawner_feature.h"

// HiddenShape ahead of the floor features: it rewrites the definition they read.
#define HIDDEN_SHAPE_GAME(X)                                                                               \
  X(FeatureProbe, probe) X(HiddenShape, hiddenShape) X(EmptyField, emptyField)                             \
  X(BackgroundField, backgroundField) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces)
GAME_FEATURE_LIST(HiddenShapeGameFeatures, HIDDEN_SHAPE_GAME)
class HiddenShapeGame : public LibraryEvents<HiddenShapeGameFeatures> {};
GAME_TYPE_NAME(HiddenShapeGame, "HiddenShapeGame")

#define GEM_GROWER_GAME(X)                                                                                 \
  X(FeatureProbe, probe) X(Pauses, pauses) X(GemGrower, gemGrower) X(GemObjective, gemObjective)           \
  X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces)
GAME_FEATURE_LIST(GemGrowerGameFeatures, GEM_GROWER_GAME)
class GemGrowerGame : public LibraryEvents<GemGrowerGameFeatures> {};
GAME_TYPE_NAME(GemGrowerGame, "GemGrowerGame")
