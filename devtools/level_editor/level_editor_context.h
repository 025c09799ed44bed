#pragma once
// The editor scene's start-up. At creation it binds the editor's view factory and the
// editor itself as the board's, registers the view configuration and the scene's panels
// in the board injector and makes the board clock when the scene has none ("Engine");
// when it starts it creates the editor through the board injector and runs its Init.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/editor/alert_view.h"
#include "puzzle_engine/editor/brushes_list.h"
#include "puzzle_engine/editor/level_editor_actions.h"
#include "puzzle_engine/editor/level_editor_additional_config_view.h"
#include "puzzle_engine/editor/level_editor_objectives_list_view.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/editor/moves_view.h"
#include "puzzle_engine/editor/spawning_sets_editor_view.h"

class LevelEditorFeature;
namespace engine {
class IClipboard;
}
namespace sdk {
class IFileDialog;
}

class LevelEditorContext : public engine::Copyable<LevelEditorContext> {
 public:
  engine::Ref<LevelEditorViewConfig> viewConfig;
  // The scene's panels the editor and its features reach through the board injector.
  engine::Ref<LevelEditorActions> actions;
  engine::Ref<AlertView> alertView;
  engine::Ref<LevelEditorObjectivesListView> objectivesListView;
  engine::Ref<LevelEditorAdditionalConfigView> additionalConfigView;
  engine::Ref<SpawningSetsEditorView> spawningSetsView;
  engine::Ref<Brushes> brushes;
  engine::Ref<LevelEditorMovesView> movesView;
  // Binds the editor game's dispatcher (and anything else the game needs) before the
  // board's first object is made.
  std::function<void()> bindGame;
  // The level list's file browser and clipboard (the list keeps its own when none).
  std::shared_ptr<sdk::IFileDialog> fileDialog;
  std::shared_ptr<engine::IClipboard> clipboard;
  // Fills the view configuration once the board's asset loader exists (before the brushes).
  std::function<void(LevelEditorViewConfig&)> fillViewConfig;
  // Whether the view factory bound is the editor's own (tests of a headless board bind theirs).
  bool bindViewFactory = true;

  void Awake() override;
  void Start() override;

  // The editor Start made.
  const std::shared_ptr<LevelEditorFeature>& editor() const { return editor_; }

 private:
  std::shared_ptr<LevelEditorFeature> editor_;
};

GAME_TYPE_NAME(LevelEditorContext, "LevelEditorContext")
