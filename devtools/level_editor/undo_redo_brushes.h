#pragma once
// Undo and redo of the painting: each successful paint records the level as it was and
// as it is now (compact JSON snapshots, in memory only); undo and redo rebuild the board
// from a snapshot. Every other level initialisation in edit mode starts a fresh history.
// Keys: Z undoes (once when released, and once per 0.1 s of board time while held), with
// Left Shift held it redoes; none of them while a text field is being edited.
#include <memory>
#include <string>

#include "devtools/level_editor/level_editor_feature.h"
#include "devtools/level_editor/undo_redo_stack.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/iupdatable.h"

class UndoRedoBrushes : public Feature, public IUpdatable {
 public:
  static constexpr bool isResettingHistoryOnEditModeChanges = true;
  static constexpr float timeToHoldForUndoRedo = 0.1f;

  LevelEditorFeature* levelEditor = nullptr;
  LevelEditorLevels* levels = nullptr;
  LevelEditorActions* levelEditorActions = nullptr;
  InitLevel* initLevel = nullptr;

  UndoRedoStack<std::string> undoRedoStack;
  std::string levelStateJson;
  bool isInitializedFromUndoRedoStack = false;
  float timeHeldUndoRedo = 0.f;

  // Binds the undo and redo buttons (in the editor scene).
  void OnCreated() override;
  void Undo();
  void Redo();
  // Replaces the current level by the snapshot read back and rebuilds the board from it.
  void LoadLevel(const std::string& snapshot);
  void UpdateUndoRedoButtons();

  void OnLevelEditorLevelInitialized();
  void OnLevelEditorPainted(IntVector2 cell);
  void Update() override;

  GAME_INJECT(Feature, levelEditor, levels, levelEditorActions, initLevel)

 private:
  std::string Snapshot();
  engine::Coroutine Restore(std::shared_ptr<Level> level);
  void Step();
};

GAME_TYPE_NAME(UndoRedoBrushes, "UndoRedoBrushes")
