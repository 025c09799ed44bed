#pragma once
// The editor game's dispatcher: the editor's own features first (the editor, its undo
// and redo, the list migrations, the add-row/column brushes), then the features of the
// game it plays. A feature added to that game's list is subscribed here too and offers
// its brushes without a change in this folder.
#include "devtools/level_editor/level_editor_feature.h"
#include "devtools/level_editor/undo_redo_brushes.h"
#include "puzzle_engine/editor/add_row_column.h"
#include "puzzle_engine/editor/level_migrations.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/games/link_game.h"
#include "puzzle_engine/features/games/swap_game.h"

#define LEVEL_EDITOR_OWN_FEATURES(X)                                                                    \
  X(LevelEditorFeature, levelEditor) X(UndoRedoBrushes, undoRedoBrushes) X(LevelMigrations, levelMigrations) \
  X(AddRowColumn, addRowColumn)

// The editor on the library's swap game (the default) and on its link game: each game's
// list without the demo flow (the editor shows its own alerts for a win or a loss).
#define LEVEL_EDITOR_SWAP_GAME(X) LEVEL_EDITOR_OWN_FEATURES(X) SWAP_GAME_BEFORE_FLOW(X) SWAP_GAME_AFTER_FLOW(X)
GAME_FEATURE_LIST(LevelEditorSwapGameFeatures, LEVEL_EDITOR_SWAP_GAME)
class LevelEditorSwapGame : public LibraryEvents<LevelEditorSwapGameFeatures> {};
GAME_TYPE_NAME(LevelEditorSwapGame, "LevelEditorSwapGame")

#define LEVEL_EDITOR_LINK_GAME(X) LEVEL_EDITOR_OWN_FEATURES(X) LINK_GAME_BEFORE_FLOW(X) LINK_GAME_AFTER_FLOW(X)
GAME_FEATURE_LIST(LevelEditorLinkGameFeatures, LEVEL_EDITOR_LINK_GAME)
class LevelEditorLinkGame : public LinkGameDispatcher<LevelEditorLinkGameFeatures> {};
GAME_TYPE_NAME(LevelEditorLinkGame, "LevelEditorLinkGame")
