#pragma once
// The special gems' test game: the combos, then the larger shapes take a match first
// (rainbow, bomb gem, line gem, then the block's free-move gem).
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/seekers/swappable_objective_remover.h"
#include "puzzle_engine/features/specials/bomb_gem.h"
#include "puzzle_engine/features/specials/free_move_gem.h"
#include "puzzle_engine/features/specials/line_gem.h"
#include "puzzle_engine/features/specials/rainbow.h"
#include "puzzle_engine/features/specials/super_gem_combos.h"
#include "puzzle_engine/features/testing/feature_probe.h"
#include "puzzle_engine/features/testing/test_pieces.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/matching/swapper.h"

#define SPECIAL_GEM_GAME(X)                                                                                \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces) X(SuperGemCombos, combos) X(Rainbow, rainbow)          \
  X(BombGem, bombGem) X(LineGem, lineGem) X(FreeMoveGem, freeMoveGem) X(SwappableObjectiveRemover, swappableRemover)  \
  X(Swapper, swapper)
GAME_FEATURE_LIST(SpecialGemGameFeatures, SPECIAL_GEM_GAME)
class SpecialGemGame : public LibraryEvents<SpecialGemGameFeatures> {};
GAME_TYPE_NAME(SpecialGemGame, "SpecialGemGame")
