#pragma once
// A library game wiring every feature the library has so far, for the fuzzer and the
// benchmarks (a game would wire one input rule; this one wires them all). A new feature
// adds its line here, in its subscription place.
#include "puzzle_engine/clock/pauses.h"
#include "puzzle_engine/events/console_logger.h"
#include "puzzle_engine/features/bombs/bomb.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/background_with_border.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/games/swappable_gems.h"
#include "puzzle_engine/features/goals/climbing_gem_no_cap_with_loss.h"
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
#include "puzzle_engine/features/seekers/blocker_remover.h"
#include "puzzle_engine/features/seekers/cross_remover.h"
#include "puzzle_engine/features/seekers/first_blocker_remover.h"
#include "puzzle_engine/features/seekers/frozen_targeter.h"
#include "puzzle_engine/features/seekers/jumping_cracker.h"
#include "puzzle_engine/features/seekers/objective_remover.h"
#include "puzzle_engine/features/seekers/ray_remover.h"
#include "puzzle_engine/features/seekers/strong_blocker_remover.h"
#include "puzzle_engine/features/seekers/swappable_objective_remover.h"
#include "puzzle_engine/features/specials/bomb_gem.h"
#include "puzzle_engine/features/specials/free_move_gem.h"
#include "puzzle_engine/features/specials/line_gem.h"
#include "puzzle_engine/features/specials/rainbow.h"
#include "puzzle_engine/features/specials/super_gem_combos.h"
#include "puzzle_engine/features/testing/feature_probe.h"
#include "puzzle_engine/features/testing/test_pieces.h"
#include "puzzle_engine/matching/swapper.h"

// Hidden shapes ahead of the floor (they rewrite its definitions); the growers, whose
// pause goes through Pauses, and the gem objectives at the end.
#define EVERY_FEATURE_FLOOR_GOALS(X) X(HiddenShape, hiddenShape)
#define EVERY_FEATURE_GOALS(X) X(Pauses, pauses) X(GemGrower, gemGrower) X(GemObjective, gemObjective)

// Climbing gems ("C" items, "&" fields) with the swap game's gem rule that lets them climb,
// the seekers ("#" items and the pieces block matches make) and radius bombs ("b" items),
// in the swap game's order.
#define EVERY_FEATURE_GAME_PIECES(X)                                                                          \
  X(SwappableGems, swappableGems) X(ClimbingGemNoCapWithLoss, climbingGems)                                    \
  X(SwappableObjectiveRemover, swappableRemover) X(ObjectiveRemover, objectiveRemover)                         \
  X(BlockerRemover, blockerRemover) X(FirstBlockerRemover, firstBlocker) X(StrongBlockerRemover, strongBlocker) \
  X(JumpingCracker, jumpingCracker) X(FrozenTargeter, frozenTargeter) X(CrossRemover, crossRemover)            \
  X(RayRemover, rayRemover) X(Bomb, bomb) X(Rainbow, rainbow) X(LineGem, lineGem) X(FreeMoveGem, freeMoveGem)

// The special gems taking the matches ("H", "V", "b", "r", "f" items), as in the swap
// game's gems variant: "b" is the bomb gem and the radius bomb is not wired.
#define EVERY_FEATURE_GEMS_GAME_PIECES(X)                                                                     \
  X(SwappableGems, swappableGems) X(ClimbingGemNoCapWithLoss, climbingGems) X(SuperGemCombos, combos)         \
  X(Rainbow, rainbow)                                                                                          \
  X(BombGem, bombGem) X(LineGem, lineGem) X(FreeMoveGem, freeMoveGem)                                          \
  X(SwappableObjectiveRemover, swappableRemover) X(ObjectiveRemover, objectiveRemover)                         \
  X(BlockerRemover, blockerRemover) X(FirstBlockerRemover, firstBlocker) X(StrongBlockerRemover, strongBlocker) \
  X(JumpingCracker, jumpingCracker) X(FrozenTargeter, frozenTargeter) X(CrossRemover, crossRemover)            \
  X(RayRemover, rayRemover)

#define EVERY_FEATURE_GAME_WITH(X, PIECES)                                                                     \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) EVERY_FEATURE_FLOOR_GOALS(X) X(EmptyField, emptyField) \
  X(BackgroundField, backgroundField) X(TestPieces, pieces) X(SwapWithEmptyPartner, emptyPartner)              \
  X(Swapper, swapper) X(Tapper, tapper) X(Linker, linker) X(ShowSwapNotPossible, refusal) X(Hints, hints)      \
  X(MoveBasedObjectiveSystem, objectiveSystem)                                                                 \
  X(DirectionalTrickling, directions) X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling)      \
  X(Portal, portal) X(BackgroundWithBorder, border) X(ConsoleLogger, consoleLogger) PIECES(X)                  \
  EVERY_FEATURE_GOALS(X)
#define EVERY_FEATURE_GAME(X) EVERY_FEATURE_GAME_WITH(X, EVERY_FEATURE_GAME_PIECES)
GAME_FEATURE_LIST(EveryFeatureGameFeatures, EVERY_FEATURE_GAME)
class EveryFeatureGame : public LibraryEvents<EveryFeatureGameFeatures> {};
GAME_TYPE_NAME(EveryFeatureGame, "EveryFeatureGame")

// Its gems variant.
#define EVERY_FEATURE_GEMS_GAME(X) EVERY_FEATURE_GAME_WITH(X, EVERY_FEATURE_GEMS_GAME_PIECES)
GAME_FEATURE_LIST(EveryFeatureGemsGameFeatures, EVERY_FEATURE_GEMS_GAME)
class EveryFeatureGemsGame : public LibraryEvents<EveryFeatureGemsGameFeatures> {};
GAME_TYPE_NAME(EveryFeatureGemsGame, "EveryFeatureGemsGame")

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
