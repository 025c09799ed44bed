#pragma once
// The editor on the brush framework's editor board: the scene's panels built as the
// editor scene lays them out, the context and the editor as the scene starts them, the
// board clock ("Engine") driven by the test world's frames, and the mouse and keys
// through the input injector. The game is the editor's own features, the editor board's
// pieces, a swapper and a referee that ends or breaks a level on demand.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/level_editor/level_editor_context.h"
#include "devtools/level_editor/level_editor_game.h"
#include "engine/input/input_injector.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/editor/testing/editor_board.h"
#include "puzzle_engine/editor/testing/editor_panels.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "puzzle_engine/matching/swapper.h"

// Ends the level (won or out of moves) or throws, in the next board frame it is asked to;
// keeps the editor taps it heard (definition and cell).
class Referee : public Feature {
 public:
  std::vector<std::string> taps;
  void OnLevelEditorTapEntity(const std::shared_ptr<Entity>& e) {
    taps.push_back(e->definition + "@" + std::to_string(e->gridPosition().x) + "," + std::to_string(e->gridPosition().y));
  }
  enum class Call { None, Win, Lose, Throw };
  Call next = Call::None;
  Events* events = nullptr;
  void OnPreGameUpdate() {
    const Call call = std::exchange(next, Call::None);
    if (call == Call::Win) events->LevelWon();
    if (call == Call::Lose) events->OutOfMoves();
    if (call == Call::Throw) throw engine::InvalidOperationException("The referee broke the board");
  }
  GAME_INJECT(Feature, events)
};
GAME_TYPE_NAME(Referee, "Referee")
inline const bool kRefereeRegistered = (BoardTypes::RegisterInjected<Referee>(), true);

#define TEST_EDITOR_GAME(X)                                                                                      \
  LEVEL_EDITOR_OWN_FEATURES(X)                                                                                   \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, testPieces) X(EditorPieces, editorPieces) \
  X(Swapper, swapper) X(Referee, referee)
GAME_FEATURE_LIST(TestEditorGameFeatures, TEST_EDITOR_GAME)
class TestEditorGame : public LibraryEvents<TestEditorGameFeatures> {};
GAME_TYPE_NAME(TestEditorGame, "TestEditorGame")

class EditorSession : public EditorBoard {
 protected:
  void SetUp() override {
    EditorBoard::SetUp();
    engine::PlayerPrefs::ReopenInstance();
    InputMode::ResetForTests();
    input.SetScreenSize(1088, 612);
    InputModules::RegisterEngineBlueprint();
  }
  void TearDown() override {
    context = {};
    editor.reset();
    InputMode::ResetForTests();
    EditorBoard::TearDown();
    engine::PlayerPrefs::ReopenInstance();
  }

  // The scene's panels and context, the board built from the first level, then the
  // editor's start in edit mode with these levels (ids "L1", "L2", ...).
  void Open(const std::vector<FeatureLevel>& list) {
    panels = EditorPanels::Build(/*landscape=*/true);
    auto contextObject = engine::GameObject::Create("Level Editor Context");
    contextObject->SetActive(false);
    context = contextObject->AddComponent<LevelEditorContext>();
    context->actions = panels.actions;
    context->alertView = panels.alert;
    context->objectivesListView = panels.objectives;
    context->additionalConfigView = panels.config;
    context->spawningSetsView = panels.spawning;
    context->brushes = panels.brushes;
    context->bindGame = [] { TestEditorGame::BindAsEvents<TestEditorGame>(); };
    context->bindViewFactory = false;
    Injector::Bind<ViewFactory, CountingViewFactory>();
    contextObject->SetActive(true);
    Start<TestEditorGame>(list.front());
    viewFactory = std::static_pointer_cast<CountingViewFactory>(Injector::Get<ViewFactory>());
    pieces = Injector::Get<EditorPieces>().get();
    referee = Injector::Get<Referee>().get();
    levels = Injector::Get<LevelEditorLevels>();
    auto& levelList = levels->List()->levels;
    levelList.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto level = LevelOf(list[i]);
      level->id = "L" + std::to_string(i + 1);
      levelList.push_back(level);
    }
    levels->SetLevelIndex(0, false);
    panels.brushPanel->boardView = boardView;
    panels.actions->Board = boardView;
    world.StepFrames(3);  // the context starts the editor; edit mode builds the board
    editor = context->editor();
    ASSERT_TRUE(editor);
  }

  std::string Alert() const { return panels.alert->gameObject().activeSelf() ? panels.alert->label->text : std::string(); }
  bool HasCore() const { return Injector::Has<Core>(); }
  // Play mode until the round plays (the level read back, the Core started).
  void Play() {
    editor->SwitchEditMode(false);
    world.StepFrames(4);
  }
  std::string ItemRow(int rowFromTop) const { return Rows(Layer::Item)[static_cast<std::size_t>(rowFromTop)]; }

  // A stroke with the mouse over board cells.
  engine::Vector2 ScreenOf(IntVector2 cell) const {
    const engine::Vector3 world3 =
        boardView->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
    return camera->WorldToScreenPoint(world3).xy();
  }
  void Stroke(const std::vector<IntVector2>& cells) {
    input.MouseDown(ScreenOf(cells.front()));
    for (std::size_t i = 1; i < cells.size(); ++i) input.MouseMove(ScreenOf(cells[i]));
    input.MouseUp();
    world.StepFrames(2);
  }
  template <class T>
  void Click(const engine::Ref<T>& widget) {
    world.StepFrames(1);
    auto rect = widget->gameObject().template GetComponent<engine::RectTransform>();
    input.Click(engine::WorldToScreenPoint(*rect, rect->transform().position()));
    world.StepFrames(2);
  }

  engine::TempDataRoot dataRoot;
  engine::InputInjector input{world.stepper()};
  EditorPanels panels;
  engine::Ref<LevelEditorContext> context;
  std::shared_ptr<LevelEditorFeature> editor;
  std::shared_ptr<LevelEditorLevels> levels;
  Referee* referee = nullptr;
};
