#pragma once
// The level editor: its two modes on the real board (edit: the board is built from the
// current level's data, brushes paint, no Core runs; play: the list is saved to the
// temporary file, a new input recording starts and a fresh Core plays the level read back
// from that file), level selection and the list operations behind the toolbar, and its
// dispatcher handlers (the alerts of a win, a loss or a feature's exception). Level
// loading reads it through its base, LevelEditor (bound to this class by the context).
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui_events/standalone_input_module.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/editor/level_editor.h"

#include "puzzle_engine/assets/configuration.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/demo_flow/user.h"
#include "puzzle_engine/editor/alert_view.h"
#include "puzzle_engine/editor/brushes_list.h"
#include "puzzle_engine/editor/level_editor_actions.h"
#include "puzzle_engine/editor/level_editor_levels.h"
#include "puzzle_engine/editor/level_editor_objectives_list_view.h"
#include "puzzle_engine/editor/spawning_sets_editor_view.h"
#include "puzzle_engine/input_modules/event_stream_input_module.h"
#include "puzzle_engine/level_loading/init_level.h"

class LevelEditorContext;

class LevelEditorFeature : public LevelEditor {
 public:
  // Where play mode writes the list and reads it back from.
  static std::string LEVELS_TMP_PATH();

  // Injected.
  InitLevel* initLevel = nullptr;
  LevelEditorLevels* levels = nullptr;
  Pool* pool = nullptr;
  User* user = nullptr;
  Configuration* config = nullptr;
  // The scene's parts, registered in the board injector by the context.
  LevelEditorContext* context = nullptr;
  LevelEditorActions* levelEditorActions = nullptr;
  LevelEditorObjectivesListView* objectivesListView = nullptr;
  SpawningSetsEditorView* spawningSetsView = nullptr;
  Brushes* brushes = nullptr;
  AlertView* alertView = nullptr;

  // True when the toolbar exists and the engine runs: every handler gated by it does
  // nothing (and answers false) otherwise.
  bool runningInEditorScene() const { return runningInEditorScene_; }

  // Binds the toolbar (in the editor scene), hides the undo panel and gives the user a
  // fresh state.
  void OnCreated() override;

  // Preloads, builds the brushes, enters edit mode and fills the level dropdown, as one
  // routine.
  void Init();
  void SwitchEditMode(bool edit);
  void SetLevel(std::int32_t index) { SetLevel(index, false); }
  void SetLevel(std::int32_t index, bool force);
  void MoveLevel(std::int32_t delta);
  // Two presses: the first turns the delete picture red, the second deletes.
  void DeleteCurrentLevel();
  void SwitchActiveToggleOfCurrentLevel(bool active);
  void UpdateLevelId(const std::string& text);
  void AddNewLevel();
  void DuplicateLevel();
  void Save();
  void SaveAs();
  void LoadFrom();
  void Share();
  void UpdateLevelDropdown();
  void OnClick(IntVector2 cell);
  void SaveToTmp();
  bool deletePending() const { return deletePending_; }

  // Dispatcher handlers.
  bool OnLevelWon();
  bool OnLevelLost();
  bool OnOutOfMoves();
  void OnInitField(const std::shared_ptr<Entity>& e);
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnInitCover(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitField(const std::shared_ptr<Entity>&) {}
  void OnLevelEditorInitItem(const std::shared_ptr<Entity>&) {}
  void OnLevelEditorInitCover(const std::shared_ptr<Entity>&) {}
  void OnLevelInitialized();
  void OnLevelEditorPainted(IntVector2 cell);
  void OnException(std::exception_ptr exception);
  // Leaves each cell's text to the features and the layer writer (answers false).
  bool OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& entity, std::string& text);

  // The play routine's steps, for the tests' record of a mode switch.
  std::int32_t playStreams = 0;

  GAME_INJECT(LevelEditor, initLevel, levels, pool, user, config, levelEditorActions, objectivesListView,
              spawningSetsView, brushes, alertView)

 private:
  void ShowAlert(const std::string& text);
  void ReturnToEditMode(const std::string& message);
  void ReturnToEditModeAfterFrame(const std::string& message);
  engine::Coroutine ReturnRoutine();
  void InitialiseBoard();
  engine::Coroutine InitRoutine();
  engine::Coroutine EditRoutine();
  engine::Coroutine PlayRoutine();
  engine::Coroutine SaveRoutine();
  EventStreamInputModule* EventStreamModule();
  engine::StandaloneInputModule* StandaloneModule();
  void SetDeletePicture(bool red);

  bool runningInEditorScene_ = false;
  bool deletePending_ = false;
  bool returnPending_ = false;
  engine::Ref<EventStreamInputModule> eventStreamModule_;
  engine::Ref<engine::StandaloneInputModule> standaloneModule_;
};

GAME_TYPE_NAME(LevelEditorFeature, "LevelEditorFeature")
