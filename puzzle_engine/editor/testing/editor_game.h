#pragma once
// The editor tests' game (gems "o", spawners "s", the test items "g" and "x", floors "f",
// ices "c", chains "h") and a view factory that counts board-view rebuilds; usable by
// tests and benchmarks alike (no test framework here).
#include "puzzle_engine/editor/testing/editor_pieces.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/testing/feature_probe.h"
#include "puzzle_engine/features/testing/test_pieces.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/views/view_factory.h"

#define EDITOR_GAME(X) \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, testPieces) X(EditorPieces, editorPieces)
GAME_FEATURE_LIST(EditorGameFeatures, EDITOR_GAME)
class EditorGame : public LibraryEvents<EditorGameFeatures> {};
GAME_TYPE_NAME(EditorGame, "EditorGame")

// Counts the board-view rebuilds and the size each was made at.
class CountingViewFactory : public HeadlessViewFactory {
 public:
  void CreateBoardView(IntVector2 size, const std::shared_ptr<Grid>&) override {
    ++boardViews;
    lastSize = size;
  }
  int boardViews = 0;
  IntVector2 lastSize;
};
GAME_TYPE_NAME(CountingViewFactory, "CountingViewFactory")
