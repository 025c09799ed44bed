#pragma once
// A library game wiring every feature the library has so far, for the fuzzer and the
// benchmarks (a game would wire one input rule; this one wires them all). A new feature
// adds its line here, in its subscription place.
#include "puzzle_engine/clock/pauses.h"
#include "puzzle_engine/events/console_logger.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/background_with_border.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/goals/gem_grower.h"
#include "puzzle_engine/features/goals/gem_objective.h"
#include "puzzle_engine/features/goals/hidden_shape.h"
#include "puzzle_engine/features/gravity/detect_trickling_area.h"
#include "puzzle_engine/features/gravity/directional_trickling.h"
#include "puzzle_engine/features/gravity/fluid_spawner_receiver.h"
#include "puzzle_engine/features/gravity/fluid_trickling.h"
#include "puzzle_engine/features/gravity/portal.h"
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

// Hidden shapes ahead of the floor (they rewrite its definitions); the growers, whose
// pause goes through Pauses, and the gem objectives at the end.
#define EVERY_FEATURE_FLOOR_GOALS(X) X(HiddenShape, hiddenShape)
#define EVERY_FEATURE_GOALS(X) X(Pauses, pauses) X(GemGrower, gemGrower) X(GemObjective, gemObjective)

#define EVERY_FEATURE_GAME(X)                                                                                  \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) EVERY_FEATURE_FLOOR_GOALS(X) X(EmptyField, emptyField) \
  X(BackgroundField, backgroundField) X(TestPieces, pieces) X(SwapWithEmptyPartner, emptyPartner)              \
  X(Swapper, swapper) X(Tapper, tapper) X(Linker, linker) X(ShowSwapNotPossible, refusal) X(Hints, hints)      \
  X(MoveBasedObjectiveSystem, objectiveSystem)                                                                 \
  X(DirectionalTrickling, directions) X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling)      \
  X(Portal, portal) X(BackgroundWithBorder, border) X(ConsoleLogger, consoleLogger) EVERY_FEATURE_GOALS(X)
GAME_FEATURE_LIST(EveryFeatureGameFeatures, EVERY_FEATURE_GAME)
class EveryFeatureGame : public LibraryEvents<EveryFeatureGameFeatures> {};
GAME_TYPE_NAME(EveryFeatureGame, "EveryFeatureGame")

// Its fluid variant: the paths' trickling and its receivers in place of the area gravity.
#define EVERY_FEATURE_FLUID_GAME(X)                                                                            \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField)                             \
  X(BackgroundField, backgroundField) X(TestPieces, pieces) X(SwapWithEmptyPartner, emptyPartner)              \
  X(Swapper, swapper) X(Tapper, tapper) X(Linker, linker) X(ShowSwapNotPossible, refusal)                      \
  X(FluidSpawnerReceiver, receiver) X(FluidTrickling, trickling) X(Portal, portal)                             \
  X(BackgroundWithBorder, border) X(ConsoleLogger, consoleLogger)
GAME_FEATURE_LIST(EveryFeatureFluidGameFeatures, EVERY_FEATURE_FLUID_GAME)
class EveryFeatureFluidGame : public LibraryEvents<EveryFeatureFluidGameFeatures> {};
GAME_TYPE_NAME(EveryFeatureFluidGame, "EveryFeatureFluidGame")

// The board alone: the probe and the engine's gems and spawners.
#define BARE_LIBRARY_GAME(X) X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces)
GAME_FEATURE_LIST(BareLibraryGameFeatures, BARE_LIBRARY_GAME)
class BareLibraryGame : public LibraryEvents<BareLibraryGameFeatures> {};
GAME_TYPE_NAME(BareLibraryGame, "BareLibraryGame")
