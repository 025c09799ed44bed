/*
 * Declares small games for the input rules, so that a test can run one rule without the others.
 * Each is a macro listing features, the list type made from it, a class over LibraryEvents and a
 * type name; a test picks its game by passing that class to Start. All of them carry FeatureProbe,
 * which the tests read events from.
 */
#pragma once
// The test games of the input rules.
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/input/linker.h"
#include "puzzle_engine/features/input/show_swap_not_possible.h"
#include "puzzle_engine/features/input/swap_with_empty_partner.h"
#include "puzzle_engine/features/input/tapper.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/matching/swapper.h"

#define SWAP_GAME(X) \
  X(FeatureProbe, probe) X(Gem, gem) X(TestPieces, pieces) X(Swapper, swapper) X(ShowSwapNotPossible, refusal)
GAME_FEATURE_LIST(SwapGameFeatures, SWAP_GAME)
class SwapGame : public LibraryEvents<SwapGameFeatures> {};
GAME_TYPE_NAME(SwapGame, "SwapGame")

#define SWAP_EMPTY_GAME(X)                                                                                      \
  X(FeatureProbe, probe) X(Gem, gem) X(TestPieces, pieces) X(SwapWithEmptyPartner, emptyPartner) X(Swapper, swapper) \
  X(ShowSwapNotPossible, refusal)
GAME_FEATURE_LIST(SwapEmptyGameFeatures, SWAP_EMPTY_GAME)
class SwapEmptyGame : public LibraryEvents<SwapEmptyGameFeatures> {};
// Differs from SwapGame by SwapWithEmptyPartner alone, so the same drag into an empty cell,
// refused there and accepted here, shows what that rule adds.
GAME_TYPE_NAME(SwapEmptyGame, "SwapEmptyGame")

#define TAP_GAME(X) X(FeatureProbe, probe) X(Gem, gem) X(Tapper, tapper)
GAME_FEATURE_LIST(TapGameFeatures, TAP_GAME)
class TapGame : public LibraryEvents<TapGameFeatures> {};
GAME_TYPE_NAME(TapGame, "TapGame")

#define LINK_GAME(X) X(FeatureProbe, probe) X(Gem, gem) X(Linker, linker)
GAME_FEATURE_LIST(LinkGameFeatures, LINK_GAME)
class LinkGame : public LibraryEvents<LinkGameFeatures> {};
GAME_TYPE_NAME(LinkGame, "LinkGame")
