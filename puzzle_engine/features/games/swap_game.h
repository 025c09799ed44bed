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
#include "puzzle_engine/features/blockers/obstacle_features.h"
#include "puzzle_engine/features/bombs/bomb.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/background_with_border.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/goals/drop_item_features.h"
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
#include "puzzle_engine/features/input/show_swap_not_possible.h"
#include "puzzle_engine/features/input/swap_with_empty_partner.h"
#include "puzzle_engine/features/play/hints.h"
#include "puzzle_engine/features/play/move_based_objective_system.h"
#include "puzzle_engine/features/play/simple_agent.h"
#include "puzzle_engine/features/specials/bomb_gem.h"
#include "puzzle_engine/features/specials/free_move_gem.h"
#include "puzzle_engine/features/specials/line_gem.h"
#include "puzzle_engine/features/specials/rainbow.h"
#include "puzzle_engine/features/specials/super_gem_combos.h"
#include "puzzle_engine/features/seekers/blocker_remover.h"
#include "puzzle_engine/features/seekers/cross_remover.h"
#include "puzzle_engine/features/seekers/first_blocker_remover.h"
#include "puzzle_engine/features/seekers/frozen_targeter.h"
#include "puzzle_engine/features/seekers/jumping_cracker.h"
#include "puzzle_engine/features/seekers/objective_remover.h"
#include "puzzle_engine/features/seekers/ray_remover.h"
#include "puzzle_engine/features/seekers/strong_blocker_remover.h"
#include "puzzle_engine/features/seekers/swappable_objective_remover.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/matching/swapper.h"

#define SWAP_GAME_BEFORE_FLOW(X)                                                                           \
  X(ResourcesLoader, resourcesLoader) X(ConsoleLogger, consoleLogger) X(Pauses, pauses) X(Spawner, spawner) \
  X(Gem, gem) X(SwappableGems, swappableGems)

#define SWAP_GAME_FLOW(X) X(OnlyCoreGameFlow, flow) X(Tutorial, tutorial)

// The obstacles (blockers, covers, water) and the drop-item goal; they take no match.
#define SWAP_GAME_OBSTACLES(X) OBSTACLE_FEATURES(X) DROP_ITEM_FEATURES(X)

// The library's pieces in the swap game. Climbing gems first (their loss rule); then the
// seekers, which take block matches with lines of at most four pieces (the swappable remover
// first, so matches make it; the others come from their own rules); the bomb last, taking
// the lines of four and more. The jumping cracker and the frozen targeter share a piece
// type, so both go off for it.
// The obstacles and drop items come last: ColorBox answers CanBeDestroyed for every other
// piece, so the features that also answer it go first.
#define SWAP_GAME_PIECES(X)                                                                                   \
  X(ClimbingGemNoCapWithLoss, climbingGems) X(SwappableObjectiveRemover, swappableRemover)                      \
  X(ObjectiveRemover, objectiveRemover) X(BlockerRemover, blockerRemover) X(FirstBlockerRemover, firstBlocker) \
  X(StrongBlockerRemover, strongBlocker) X(JumpingCracker, jumpingCracker) X(FrozenTargeter, frozenTargeter)   \
  X(CrossRemover, crossRemover) X(RayRemover, rayRemover) X(Bomb, bomb) SWAP_GAME_SPECIAL_GEMS(X)      \
  SWAP_GAME_OBSTACLES(X)

// The special gems of match shapes. In the swap game they follow the bomb, which takes the
// lines of four and more, so there they come from level cells ("H", "V", "r", "f") and
// rainbow conversions only; the bomb gem shares the bomb's "b" and is left out.
#define SWAP_GAME_SPECIAL_GEMS(X) X(Rainbow, rainbow) X(LineGem, lineGem) X(FreeMoveGem, freeMoveGem)

// The gems variant's pieces: two special gems swapped together go off as a combo (every
// swap trigger still reaches the features after it); the special gems take the matches, the larger shape first
// (rainbow, bomb gem, line gem, then the block's free-move gem ahead of the seekers that
// take the remaining blocks); "b" is the bomb gem and the radius bomb is not wired.
#define SWAP_GEMS_GAME_PIECES(X)                                                                              \
  X(ClimbingGemNoCapWithLoss, climbingGems) X(SuperGemCombos, combos) X(Rainbow, rainbow) X(BombGem, bombGem)  \
  X(LineGem, lineGem)                                                                                          \
  X(FreeMoveGem, freeMoveGem) X(SwappableObjectiveRemover, swappableRemover) X(ObjectiveRemover, objectiveRemover) \
  X(BlockerRemover, blockerRemover) X(FirstBlockerRemover, firstBlocker) X(StrongBlockerRemover, strongBlocker) \
  X(JumpingCracker, jumpingCracker) X(FrozenTargeter, frozenTargeter) X(CrossRemover, crossRemover)            \
  X(RayRemover, rayRemover) SWAP_GAME_OBSTACLES(X)

// Goals on the floor, ahead of it: HiddenShape rewrites the definitions the floor reads.
#define SWAP_GAME_FLOOR_GOALS(X) X(HiddenShape, hiddenShape)
// Goals among the pieces: the gem growers (their pause goes through Pauses) and the gem
// objectives the editor offers.
#define SWAP_GAME_GOALS(X) X(GemGrower, gemGrower) X(GemObjective, gemObjective)

#define SWAP_GAME_GRAVITY(X)                                                                               \
  X(DirectionalTrickling, directions) X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling) \
  X(Portal, portal)
#define SWAP_GAME_FLUID_GRAVITY(X) X(FluidSpawnerReceiver, receiver) X(FluidTrickling, trickling) X(Portal, portal)

// The block after the flow with the given gravity and pieces blocks.
#define SWAP_GAME_AFTER_FLOW_WITH_PIECES(X, GRAVITY, PIECES)                                                \
  X(SwapWithEmptyPartner, emptyPartner) X(Swapper, swapper) X(ShowSwapNotPossible, refusal) X(Hints, hints) \
  X(MoveBasedObjectiveSystem, objectiveSystem) GRAVITY(X) SWAP_GAME_FLOOR_GOALS(X) X(EmptyField, emptyField) \
  X(BackgroundField, backgroundField) X(BackgroundWithBorder, border) PIECES(X) SWAP_GAME_GOALS(X)
#define SWAP_GAME_AFTER_FLOW_WITH(X, GRAVITY) SWAP_GAME_AFTER_FLOW_WITH_PIECES(X, GRAVITY, SWAP_GAME_PIECES)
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

// The gems variant: the swap game with the special gems taking the matches.
#define SWAP_GEMS_GAME_FEATURES(X) \
  SWAP_GAME_BEFORE_FLOW(X) SWAP_GAME_FLOW(X) SWAP_GAME_AFTER_FLOW_WITH_PIECES(X, SWAP_GAME_GRAVITY, SWAP_GEMS_GAME_PIECES)
GAME_FEATURE_LIST(SwapGemsGameFeatureList, SWAP_GEMS_GAME_FEATURES)
class SwapGemsGameEvents : public LibraryEvents<SwapGemsGameFeatureList> {};
GAME_TYPE_NAME(SwapGemsGameEvents, "SwapGemsGameEvents")

// The gems variant played by SimpleAgent.
#define SWAP_GEMS_AGENT_GAME_FEATURES(X) SWAP_GEMS_GAME_FEATURES(X) X(SimpleAgent, agent)
GAME_FEATURE_LIST(SwapGemsAgentGameFeatureList, SWAP_GEMS_AGENT_GAME_FEATURES)
class SwapGemsAgentGameEvents : public LibraryEvents<SwapGemsAgentGameFeatureList> {};
GAME_TYPE_NAME(SwapGemsAgentGameEvents, "SwapGemsAgentGameEvents")
