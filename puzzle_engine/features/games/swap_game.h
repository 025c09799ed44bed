#pragma once
// The library's swap game: one dispatcher whose feature list is the game, in subscription
// order. The list comes in three blocks so that a game without the demo flow (the level
// editor's play mode) composes SWAP_GAME_BEFORE_FLOW and SWAP_GAME_AFTER_FLOW alone:
//
//   SWAP_GAME_BEFORE_FLOW  the engine's loader, logger, pauses, spawners and gems, then
//                          SwappableGems (it must follow Gem)
//   SWAP_GAME_FLOW         the demo flow: OnlyCoreGameFlow, Tutorial (Tutorial sees every
//                          match, so it stays ahead of every ProcessMatch taker)
//   SWAP_GAME_AFTER_FLOW   the swap input with its refusal and hints, the move-limited
//                          objective, gravity, the floor, then SWAP_GAME_PIECES
//                          (SWAP_GAME_FLOOR_GOALS sits just ahead of the floor,
//                          SWAP_GAME_GOALS after the pieces)
//
// Gravity is its own block: SWAP_GAME_GRAVITY (swipe directions, area detection, the area
// trickling) in the swap game, SWAP_GAME_FLUID_GRAVITY (the receivers and the paths'
// trickling, one trickling feature per game) in its fluid variant SwapFluidGameEvents.
// Portals go with either gravity, after it. A fluid game wires no heat fields: "r" is
// also their reset code.
//
// A library feature joins the game in SWAP_GAME_PIECES (the first ProcessMatch taker
// wins: put larger shapes first), or beside its kind (gravity, floor) where it must run
// among them; SwapAgentGameEvents appends SimpleAgent after everything, so every other
// EntitiesSettled handler has run when the agent plays.
#include "puzzle_engine/clock/pauses.h"
#include "puzzle_engine/demo_flow/only_core_game_flow.h"
#include "puzzle_engine/demo_flow/tutorial.h"
#include "puzzle_engine/events/board_features.h"
#include "puzzle_engine/events/console_logger.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/background_with_border.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/games/swappable_gems.h"
#include "puzzle_engine/features/goals/gem_grower.h"
#include "puzzle_engine/features/goals/gem_objective.h"
#include "puzzle_engine/features/goals/hidden_shape.h"
#include "puzzle_engine/features/gravity/detect_trickling_area.h"
#include "puzzle_engine/features/gravity/directional_trickling.h"
#include "puzzle_engine/features/gravity/fluid_spawner_receiver.h"
#include "puzzle_engine/features/gravity/fluid_trickling.h"
#include "puzzle_engine/features/gravity/portal.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/input/show_swap_not_possible.h"
#include "puzzle_engine/features/input/swap_with_empty_partner.h"
#include "puzzle_engine/features/play/hints.h"
#include "puzzle_engine/features/play/move_based_objective_system.h"
#include "puzzle_engine/features/play/simple_agent.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/matching/swapper.h"

#define SWAP_GAME_BEFORE_FLOW(X)                                                                           \
  X(ResourcesLoader, resourcesLoader) X(ConsoleLogger, consoleLogger) X(Pauses, pauses) X(Spawner, spawner) \
  X(Gem, gem) X(SwappableGems, swappableGems)

#define SWAP_GAME_FLOW(X) X(OnlyCoreGameFlow, flow) X(Tutorial, tutorial)

// The library's pieces in the swap game (none yet).
#define SWAP_GAME_PIECES(X)

// Goals on the floor, ahead of it: HiddenShape rewrites the definitions the floor reads.
#define SWAP_GAME_FLOOR_GOALS(X) X(HiddenShape, hiddenShape)
// Goals among the pieces: the gem growers (their pause goes through Pauses) and the gem
// objectives the editor offers.
#define SWAP_GAME_GOALS(X) X(GemGrower, gemGrower) X(GemObjective, gemObjective)

#define SWAP_GAME_GRAVITY(X)                                                                               \
  X(DirectionalTrickling, directions) X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling) \
  X(Portal, portal)
#define SWAP_GAME_FLUID_GRAVITY(X) X(FluidSpawnerReceiver, receiver) X(FluidTrickling, trickling) X(Portal, portal)

// The block after the flow with the given gravity block.
#define SWAP_GAME_AFTER_FLOW_WITH(X, GRAVITY)                                                              \
  X(SwapWithEmptyPartner, emptyPartner) X(Swapper, swapper) X(ShowSwapNotPossible, refusal) X(Hints, hints) \
  X(MoveBasedObjectiveSystem, objectiveSystem) GRAVITY(X) SWAP_GAME_FLOOR_GOALS(X) X(EmptyField, emptyField) \
  X(BackgroundField, backgroundField) X(BackgroundWithBorder, border) SWAP_GAME_PIECES(X) SWAP_GAME_GOALS(X)
#define SWAP_GAME_AFTER_FLOW(X) SWAP_GAME_AFTER_FLOW_WITH(X, SWAP_GAME_GRAVITY)
#define SWAP_GAME_FLUID_AFTER_FLOW(X) SWAP_GAME_AFTER_FLOW_WITH(X, SWAP_GAME_FLUID_GRAVITY)

#define SWAP_GAME_FEATURES(X) SWAP_GAME_BEFORE_FLOW(X) SWAP_GAME_FLOW(X) SWAP_GAME_AFTER_FLOW(X)
GAME_FEATURE_LIST(SwapGameFeatureList, SWAP_GAME_FEATURES)
class SwapGameEvents : public LibraryEvents<SwapGameFeatureList> {};
GAME_TYPE_NAME(SwapGameEvents, "SwapGameEvents")

// The swap game played by SimpleAgent.
#define SWAP_AGENT_GAME_FEATURES(X) SWAP_GAME_FEATURES(X) X(SimpleAgent, agent)
GAME_FEATURE_LIST(SwapAgentGameFeatureList, SWAP_AGENT_GAME_FEATURES)
class SwapAgentGameEvents : public LibraryEvents<SwapAgentGameFeatureList> {};
GAME_TYPE_NAME(SwapAgentGameEvents, "SwapAgentGameEvents")

// The fluid variant: pieces flow along the paths from spawners to receivers.
#define SWAP_FLUID_GAME_FEATURES(X) SWAP_GAME_BEFORE_FLOW(X) SWAP_GAME_FLOW(X) SWAP_GAME_FLUID_AFTER_FLOW(X)
GAME_FEATURE_LIST(SwapFluidGameFeatureList, SWAP_FLUID_GAME_FEATURES)
class SwapFluidGameEvents : public LibraryEvents<SwapFluidGameFeatureList> {};
GAME_TYPE_NAME(SwapFluidGameEvents, "SwapFluidGameEvents")

// The fluid variant played by SimpleAgent.
#define SWAP_FLUID_AGENT_GAME_FEATURES(X) SWAP_FLUID_GAME_FEATURES(X) X(SimpleAgent, agent)
GAME_FEATURE_LIST(SwapFluidAgentGameFeatureList, SWAP_FLUID_AGENT_GAME_FEATURES)
class SwapFluidAgentGameEvents : public LibraryEvents<SwapFluidAgentGameFeatureList> {};
GAME_TYPE_NAME(SwapFluidAgentGameEvents, "SwapFluidAgentGameEvents")
