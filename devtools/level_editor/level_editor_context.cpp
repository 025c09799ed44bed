/*
 * Starts the level editor in two steps that depend on each other. Awake fills the board injector
 * with the bindings and the scene's panels; Start then fetches the level list and the level
 * initialiser from it, hands them their views, and creates and runs the editor last.
 */
#include "devtools/level_editor/level_editor_context.h"

#include "devtools/level_editor/level_editor_feature.h"
#include "devtools/level_editor/level_editor_view_factory.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/editor/level_editor_levels.h"
#include "puzzle_engine/kernel/board_type_info.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level_loading/init_level.h"

namespace {

// A scene component as the board injector holds it (owned by its object).
template <class T>
void Register(const engine::Ref<T>& part) {
  // Shares the component's existing ownership instead of starting a second one, which would delete
  // it twice. A missing part is skipped and stays unregistered.
  if (part) Injector::Set<T>(std::shared_ptr<T>(part->weak_from_this().lock(), part.Get()));
}

}  // namespace

void LevelEditorContext::Awake() {
  if (bindGame) bindGame();
  Injector::Bind<LevelEditor, LevelEditorFeature>();
  if (bindViewFactory) Injector::Bind<ViewFactory, LevelEditorViewFactory>();
  Register(viewConfig);
  Register(actions);
  Register(alertView);
  Register(objectivesListView);
  Register(additionalConfigView);
  Register(spawningSetsView);
  Register(brushes);
  // Comes after the bindings, so whatever wakes along with the new object can already resolve
  // them.
  if (!BoardTypes::IsEngineActive()) {
    auto blueprint = engine::Resources::LoadTemplate(Engine::kBlueprint);
    if (!blueprint) throw engine::ArgumentException("The Object you want to instantiate is null.");
    engine::Instantiate(*blueprint);
  }
}

void LevelEditorContext::Start() {
  auto levels = Injector::Get<LevelEditorLevels>();
  levels->alertView = alertView;
  levels->levelEditorActions = actions;
  levels->objectivesListView = objectivesListView;
  if (fileDialog) levels->fileDialog = fileDialog;
  if (clipboard) levels->clipboard = clipboard;
  if (fillViewConfig && viewConfig) fillViewConfig(*viewConfig);
  auto initLevel = Injector::Get<InitLevel>();
  // The panels the level's initialisation fills (the scene search may have run before they woke).
  if (objectivesListView) initLevel->objectiveListView = objectivesListView.Get();
  if (movesView) initLevel->movesView = movesView.Get();
  // The same object initialises levels and creates cell entities, so both uses see the same state.
  Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(initLevel));
  editor_ = Injector::Get<LevelEditorFeature>();
  // Init goes on to load a level, which needs the views set above.
  editor_->Init();
}
