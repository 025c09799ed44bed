/*
 * Keeps the edited level's text in levelStateJson and moves it through the undo stack. A paint
 * writes the board into the level, takes a snapshot and records it over the previous text; undo
 * and redo fetch a text, parse it and rebuild the board in a coroutine. An initialisation that did
 * not come from such a restore takes a new starting text and clears the stacks.
 */
#include "devtools/level_editor/undo_redo_brushes.h"

#include "engine/input/input.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/level/json_serialization.h"
#include "puzzle_engine/util/coroutine_extensions.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<UndoRedoBrushes>(), true);
}  // namespace

void UndoRedoBrushes::OnCreated() {
  if (!levelEditor || !levelEditor->runningInEditorScene() || !levelEditorActions) return;
  if (levelEditorActions->undoButton) levelEditorActions->undoButton->onClick.AddPersistentListener([this] { Undo(); });
  if (levelEditorActions->redoButton) levelEditorActions->redoButton->onClick.AddPersistentListener([this] { Redo(); });
}

// Reads the level object, not the board, so callers run SerializeCurrentLevel first or the
// snapshot misses the latest paint.
std::string UndoRedoBrushes::Snapshot() {
  auto level = levels ? levels->CurrentLevel() : nullptr;
  if (!level) return {};
  return JsonSerialization::ToJson(*level, false).value_or(std::string());
}

void UndoRedoBrushes::Undo() {
  if (!levelEditor || !levelEditor->inEditMode) return;
  levelStateJson = undoRedoStack.Undo(levelStateJson);
  LoadLevel(levelStateJson);
}

void UndoRedoBrushes::Redo() {
  if (!levelEditor || !levelEditor->inEditMode) return;
  levelStateJson = undoRedoStack.Redo(levelStateJson);
  LoadLevel(levelStateJson);
}

void UndoRedoBrushes::LoadLevel(const std::string& snapshot) {
  auto level = JsonSerialization::FromJson<Level>(snapshot);
  if (!level || !levels) return;
  levels->SetCurrentLevel(level);
  CoroutineExtensions::StartCoroutine(Restore(level));
  UpdateUndoRedoButtons();
}

// The level is taken by value so that the coroutine keeps it alive while it is suspended.
engine::Coroutine UndoRedoBrushes::Restore(std::shared_ptr<Level> level) {
  // The level-initialised notification of this initialisation keeps the history.
  isInitializedFromUndoRedoStack = true;
  auto init = initLevel->Initialize(std::move(level), -1, false);
  // Waits for the initialisation to finish; clearing the flag sooner would let its notification
  // wipe the history being walked.
  co_yield init;
  isInitializedFromUndoRedoStack = false;
}

void UndoRedoBrushes::OnLevelEditorLevelInitialized() {
  if (isInitializedFromUndoRedoStack || !levelEditor || !levelEditor->inEditMode || !levels) return;
  levels->SerializeCurrentLevel();
  levelStateJson = Snapshot();
  if (isResettingHistoryOnEditModeChanges) undoRedoStack.Reset();
  UpdateUndoRedoButtons();
}

void UndoRedoBrushes::OnLevelEditorPainted(IntVector2) {
  if (!levelEditor || !levelEditor->inEditMode || !levels) return;
  levels->SerializeCurrentLevel();
  // The old text goes in as the input and the new one is the command's replacement: painting from
  // A to B stores A for undo and returns B.
  levelStateJson = undoRedoStack.Do(std::make_shared<ReplaceStringCommand>(Snapshot()), levelStateJson);
  UpdateUndoRedoButtons();
}

// The buttons mirror the stack counts, so this has to follow each change to the stacks.
void UndoRedoBrushes::UpdateUndoRedoButtons() {
  if (!levelEditorActions) return;
  if (levelEditorActions->undoRedoPanel) levelEditorActions->undoRedoPanel->SetActive(true);
  if (levelEditorActions->undoButton) levelEditorActions->undoButton->interactable = undoRedoStack.UndoCount() > 0;
  if (levelEditorActions->redoButton) levelEditorActions->redoButton->interactable = undoRedoStack.RedoCount() > 0;
}

void UndoRedoBrushes::Step() {
  if (engine::Input::GetKey(engine::KeyCode::LeftShift))
    Redo();
  else
    Undo();
}

void UndoRedoBrushes::Update() {
  if (InputMode::TextEditMode()) return;
  if (engine::Input::GetKeyUp(engine::KeyCode::Z)) Step();
  if (engine::Input::GetKey(engine::KeyCode::Z)) {
    timeHeldUndoRedo += Engine::deltaTime;
    if (timeHeldUndoRedo >= timeToHoldForUndoRedo) {
      // Starts again from zero and drops the excess, so a long frame gives one step at most.
      timeHeldUndoRedo = 0.f;
      Step();
    }
  } else {
    timeHeldUndoRedo = 0.f;
  }
}
