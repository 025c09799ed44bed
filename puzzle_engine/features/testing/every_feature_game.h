#pragma once
// A library game wiring every feature the library has so far, for the fuzzer and the
// benchmarks (a game would wire one input rule; this one wires them all). A new feature
// adds its line here, in its subscription place.
#include "puzzle_engine/events/console_logger.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/background_with_border.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/gravity/detect_trickling_area.h"
#include "puzzle_engine/features/gravity/directional_trickling.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/input/linker.h"
#include "puzzle_engine/features/input/show_swap_not_possible.h"
#include "puzzle_engine/features/input/swap_with_empty_partner.h"
#include "puzzle_engine/features/input/tapper.h"
#include "puzzle_engine/features/testing/feature_probe.h"
#include "puzzle_engine/features/testing/test_pieces.h"
#include "puzzle_engine/matching/swapper.h"

#define EVERY_FEATURE_GAME(X)                                                                                  \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField)                             \
  X(BackgroundField, backgroundField) X(TestPieces, pieces) X(SwapWithEmptyPartner, emptyPartner)              \
  X(Swapper, swapper) X(Tapper, tapper) X(Linker, linker) X(ShowSwapNotPossible, refusal)                      \
  X(DirectionalTrickling, directions) X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling)      \
  X(BackgroundWithBorder, border) X(ConsoleLogger, consoleLogger)
GAME_FEATURE_LIST(EveryFeatureGameFeatures, EVERY_FEATURE_GAME)
class EveryFeatureGame : public LibraryEvents<EveryFeatureGameFeatures> {};
GAME_TYPE_NAME(EveryFeatureGame, "EveryFeatureGame")

// The board alone: the probe and the engine's gems and spawners.
#define BARE_LIBRARY_GAME(X) X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces)
GAME_FEATURE_LIST(BareLibraryGameFeatures, BARE_LIBRARY_GAME)
class BareLibraryGame : public LibraryEvents<BareLibraryGameFeatures> {};
GAME_TYPE_NAME(BareLibraryGame, "BareLibraryGame")

// Every obstacle and the drop-item goal on top of the input rules, gravity and floor, for
// the fuzzer ("~obstacles") and the benchmarks. Without TestPieces: "g" and "d" are
// blockers here, so plain gems "o" stand in for the pieces.
#include "puzzle_engine/features/blockers/obstacle_features.h"
#include "puzzle_engine/features/goals/drop_item_features.h"

#define EVERY_OBSTACLE_GAME(X)                                                                                 \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField)                             \
  X(BackgroundField, backgroundField) X(SwapWithEmptyPartner, emptyPartner) X(Swapper, swapper) X(Tapper, tapper) \
  X(Linker, linker) X(ShowSwapNotPossible, refusal) X(DirectionalTrickling, directions)                        \
  X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling) X(BackgroundWithBorder, border)          \
  OBSTACLE_FEATURES(X) DROP_ITEM_FEATURES(X) X(ConsoleLogger, consoleLogger)
GAME_FEATURE_LIST(EveryObstacleGameFeatures, EVERY_OBSTACLE_GAME)
class EveryObstacleGame : public LibraryEvents<EveryObstacleGameFeatures> {};
GAME_TYPE_NAME(EveryObstacleGame, "EveryObstacleGame")
