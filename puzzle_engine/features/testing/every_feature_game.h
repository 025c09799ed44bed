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
#include "puzzle_engine/features/play/hints.h"
#include "puzzle_engine/features/play/move_based_objective_system.h"
#include "puzzle_engine/features/testing/feature_probe.h"
#include "puzzle_engine/features/testing/test_pieces.h"
#include "puzzle_engine/matching/swapper.h"

#define EVERY_FEATURE_GAME(X)                                                                                  \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField)                             \
  X(BackgroundField, backgroundField) X(TestPieces, pieces) X(SwapWithEmptyPartner, emptyPartner)              \
  X(Swapper, swapper) X(Tapper, tapper) X(Linker, linker) X(ShowSwapNotPossible, refusal) X(Hints, hints)      \
  X(MoveBasedObjectiveSystem, objectiveSystem)                                                                 \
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
