#pragma once
// The library's link game: drag chains of one colour; a level ends by its objectives
// (chains count no moves, so a move limit never runs out). Three blocks as in the swap
// game (swap_game.h), so that a game without the demo flow composes LINK_GAME_BEFORE_FLOW
// and LINK_GAME_AFTER_FLOW alone; no agent plays chains.
//
//   LINK_GAME_BEFORE_FLOW  the engine's loader, logger, pauses, spawners and gems
//   LINK_GAME_FLOW         the demo flow: OnlyCoreGameFlow, Tutorial
//   LINK_GAME_AFTER_FLOW   the chain input, the move-limited objective, gravity, the floor,
//                          then LINK_GAME_PIECES
//
// Gravity is its own block, as in the swap game: LINK_GAME_GRAVITY, or
// LINK_GAME_FLUID_GRAVITY in the fluid variant LinkFluidGameEvents; portals go with either.
//
// A library feature joins the game in LINK_GAME_PIECES (larger shapes first), or beside
// its kind where it must run among them. A game composed from these blocks derives its
// dispatcher from LinkGameDispatcher<List>.
#include "puzzle_engine/clock/pauses.h"
#include "puzzle_engine/demo_flow/only_core_game_flow.h"
#include "puzzle_engine/demo_flow/tutorial.h"
#include "puzzle_engine/events/board_features.h"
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
#include "puzzle_engine/features/play/move_based_objective_system.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/reshuffle/reshuffle_system.h"

#define LINK_GAME_BEFORE_FLOW(X) \
  X(ResourcesLoader, resourcesLoader) X(ConsoleLogger, consoleLogger) X(Pauses, pauses) X(Spawner, spawner) X(Gem, gem)

#define LINK_GAME_FLOW(X) X(OnlyCoreGameFlow, flow) X(Tutorial, tutorial)

// The library's pieces in the link game (none yet).
#define LINK_GAME_PIECES(X)

// The goals as in the swap game: HiddenShape ahead of the floor, the growers and gem
// objectives among the pieces.
#define LINK_GAME_FLOOR_GOALS(X) X(HiddenShape, hiddenShape)
#define LINK_GAME_GOALS(X) X(GemGrower, gemGrower) X(GemObjective, gemObjective)

#define LINK_GAME_GRAVITY(X)                                                                               \
  X(DirectionalTrickling, directions) X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling) \
  X(Portal, portal)
#define LINK_GAME_FLUID_GRAVITY(X) X(FluidSpawnerReceiver, receiver) X(FluidTrickling, trickling) X(Portal, portal)

// The block after the flow with the given gravity block.
#define LINK_GAME_AFTER_FLOW_WITH(X, GRAVITY)                                                                  \
  X(Linker, linker) X(MoveBasedObjectiveSystem, objectiveSystem) GRAVITY(X) LINK_GAME_FLOOR_GOALS(X)          \
  X(EmptyField, emptyField) X(BackgroundField, backgroundField) X(BackgroundWithBorder, border)                 \
  LINK_GAME_PIECES(X) LINK_GAME_GOALS(X)
#define LINK_GAME_AFTER_FLOW(X) LINK_GAME_AFTER_FLOW_WITH(X, LINK_GAME_GRAVITY)
#define LINK_GAME_FLUID_AFTER_FLOW(X) LINK_GAME_AFTER_FLOW_WITH(X, LINK_GAME_FLUID_GRAVITY)

#define LINK_GAME_FEATURES(X) LINK_GAME_BEFORE_FLOW(X) LINK_GAME_FLOW(X) LINK_GAME_AFTER_FLOW(X)
GAME_FEATURE_LIST(LinkGameFeatureList, LINK_GAME_FEATURES)
// The board's reshuffle looks for swaps, which a link board never has (it would shuffle
// without end), so a link game switches it off whenever a level starts.
template <class List>
class LinkGameDispatcher : public LibraryEvents<List> {
 public:
  void StartLevel() override {
    if (auto reshuffle = Injector::Get<ReshuffleSystem>()) reshuffle->enabled = false;
    LibraryEvents<List>::StartLevel();
  }
};
class LinkGameEvents : public LinkGameDispatcher<LinkGameFeatureList> {};
GAME_TYPE_NAME(LinkGameEvents, "LinkGameEvents")

// The fluid variant: pieces flow along the paths from spawners to receivers.
#define LINK_FLUID_GAME_FEATURES(X) LINK_GAME_BEFORE_FLOW(X) LINK_GAME_FLOW(X) LINK_GAME_FLUID_AFTER_FLOW(X)
GAME_FEATURE_LIST(LinkFluidGameFeatureList, LINK_FLUID_GAME_FEATURES)
class LinkFluidGameEvents : public LinkGameDispatcher<LinkFluidGameFeatureList> {};
GAME_TYPE_NAME(LinkFluidGameEvents, "LinkFluidGameEvents")
