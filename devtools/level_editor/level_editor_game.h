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

#define LEVEL_EDITOR_OWN_FEATURES(X)                                                                    \
  X(LevelEditorFeature, levelEditor) X(UndoRedoBrushes, undoRedoBrushes) X(LevelMigrations, levelMigrations) \
  X(AddRowColumn, addRowColumn)
