// The editor scene end to end on the library's swap game, driven by the mouse and the
// keyboard as a developer drives it: the bundled list, a level painted cell by cell,
// moves and an objective set, saved as levels.json and read back equal, played on the
// real board with swaps, back to edit mode; then the recording of that play replayed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/level_editor/level_editor_context.h"
#include "devtools/level_editor/level_editor_feature.h"
#include "devtools/level_editor/level_editor_scene.h"
#include "devtools/level_editor/undo_redo_brushes.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "engine/core/clock.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/editor/brush_group_button.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/editor/moves_view.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"

namespace {

class EditorEndToEnd : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;

  void SetUp() override {
    Reset();
    engine::PlayerPrefs::ReopenInstance();
    engine::Random::Shared().InitState(11);
    // A wall clock that goes on with the frames: the recording spans the play.
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1'700'000'000)));
    input.SetScreenSize(1088, 612);
  }
  void TearDown() override {
    engine::SceneManager::RegisterScene("EditorEmpty", [](engine::Scene) {});
    engine::SceneManager::LoadScene("EditorEmpty");
    world.StepFrames(2);
    Reset();
    InputMode::ResetForTests();
    engine::PlayerPrefs::ReopenInstance();
  }
  static void Reset() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }

  void Open() {
    RegisterLevelEditorScene({});
    ASSERT_TRUE(engine::SceneManager::LoadScene(kLevelEditorScene));
    world.StepUntil([&] { return Editor() && Editor()->inEditMode && Injector::Get<Round>()->currentLevel; }, 60);
    world.StepFrames(4, kFrame);
    context = engine::FindObjectOfType<LevelEditorContext>();
    ASSERT_TRUE(context && context->editor());
  }
  std::shared_ptr<LevelEditorFeature> Editor() const {
    auto found = engine::FindObjectOfType<LevelEditorContext>();
    return found ? found->editor() : nullptr;
  }
  engine::Ref<BoardView> Board() const { return engine::FindObjectOfType<BoardView>(); }
  engine::Vector2 ScreenOf(IntVector2 cell) const {
    auto board = Board();
    const auto at = board->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
    return board->boardCamera->WorldToScreenPoint(at).xy();
  }
  template <class T>
  engine::Vector2 CentreOf(const engine::Ref<T>& widget) {
    auto rect = widget->gameObject().template GetComponent<engine::RectTransform>();
    return engine::WorldToScreenPoint(*rect, rect->transform().position());
  }
  template <class T>
  void Click(const engine::Ref<T>& widget) {
    world.StepFrames(1, kFrame);
    input.Click(CentreOf(widget));
    world.StepFrames(3, kFrame);
  }
  void Type(const engine::Ref<engine::InputField>& field, const std::string& text) {
    Click(field);
    for (std::size_t i = field->text().size(); i > 0; --i) input.PressKey(engine::KeyCode::Backspace);
    input.TypeText(text);
    input.PressKey(engine::KeyCode::Return);
    world.StepFrames(2, kFrame);
  }
  // The item rows of the visible board, top first: colour digits, "." for none.
  std::vector<std::string> Colours() const {
    auto grid = Injector::Get<Grid>();
    std::vector<std::string> rows;
    for (int y = grid->size.y - 2; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < grid->size.x; ++x) {
        const auto& e = grid->GetItem(x, y);
        row += e ? static_cast<char>('0' + static_cast<int>(e->color)) : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }
  // A swap with the mouse: pressed on one cell, dragged to its neighbour, released.
  void Swap(IntVector2 from, IntVector2 to) {
    input.MouseDown(ScreenOf(from));
    input.MouseMove(ScreenOf(to));
    input.MouseUp();
    world.StepFrames(120, kFrame);
  }

  static inline const std::vector<std::string> kPainted{"12343", "12434", "21343", "12434", "12343"};

  // Paints the First Steps board with the mouse: the gem group by its button, then each
  // colour's brush cell by cell.
  void PaintTheSwapBoard() {
    auto& actions = *context->actions;
    // The gem group by its button, its third brush (colour 2), a stroke over the bottom row
    // and single cells above: a board of three colours the swaps can match.
    const auto buttons = actions.brushesPanel->GetComponentsInChildren<BrushGroupButton>();
    const auto& groups = context->brushes->brushGroups;
    ASSERT_EQ(buttons.size(), groups.size());
    std::size_t gemGroup = groups.size();
    for (std::size_t i = 0; i < groups.size(); ++i)
      if (groups[i]->name == "Gem BrushGroup") gemGroup = i;
    ASSERT_LT(gemGroup, groups.size());

    Click(buttons[gemGroup]->button);
    auto panel = actions.brushGroupPanel;
    ASSERT_TRUE(panel->brushGroup);
    const auto pick = [&](const std::string& name) {
      for (int i = 0; i < 12 && panel->brushName->text != name; ++i) Click(panel->next);
      ASSERT_EQ(panel->brushName->text, name);
    };
    const auto stroke = [&](const std::vector<IntVector2>& cells) {
      input.MouseDown(ScreenOf(cells.front()));
      for (std::size_t i = 1; i < cells.size(); ++i) input.MouseMove(ScreenOf(cells[i]));
      input.MouseUp();
      world.StepFrames(2, kFrame);
    };
    // Columns of 1s and of 2s with one gem of each swapped, then columns of 3s and 4s that
    // match nowhere: one swap completes two columns.
    pick("Gem 1");
    stroke({{0, 0}, {0, 1}, {1, 2}, {0, 3}, {0, 4}});
    pick("Gem 2");
    stroke({{1, 0}, {1, 1}, {0, 2}, {1, 3}, {1, 4}});
    pick("Gem 3");
    stroke({{2, 0}, {2, 2}, {2, 4}, {3, 1}, {3, 3}, {4, 0}, {4, 2}, {4, 4}});
    pick("Gem 4");
    stroke({{2, 1}, {2, 3}, {3, 0}, {3, 2}, {3, 4}, {4, 1}, {4, 3}});
  }

  engine::TempDataRoot dataRoot;
  engine::TestWorld world{kFrame};
  engine::InputInjector input{world.stepper()};
  engine::Ref<LevelEditorContext> context;
};

TEST_F(EditorEndToEnd, paint_set_save_read_back_play_with_swaps_and_edit_again) {
  Open();
  auto editor = context->editor();
  auto levels = Injector::Get<LevelEditorLevels>();
  EXPECT_EQ(levels->CurrentLevel()->id, "First Steps") << "the bundled list";
  auto& actions = *context->actions;

  PaintTheSwapBoard();
  const std::vector<std::string>& painted = kPainted;
  EXPECT_EQ(Colours(), painted);
  EXPECT_EQ(Injector::Get<UndoRedoBrushes>()->undoRedoStack.UndoCount(), 25) << "one step per painted cell";

  // Moves and an objective.
  auto moves = engine::FindObjectOfType<LevelEditorMovesView>(true);
  ASSERT_TRUE(moves);
  Type(moves->input, "12");
  EXPECT_EQ(levels->CurrentLevel()->moves, 12);
  auto objectives = context->objectivesListView;
  ASSERT_FALSE(objectives->possibleObjectivesDropdown->options.empty());
  const std::size_t goals = levels->CurrentLevel()->objectives.size();
  Click(objectives->addButton);
  ASSERT_EQ(levels->CurrentLevel()->objectives.size(), goals + 1);
  const std::string goal = levels->CurrentLevel()->objectives.back()->type;

  // Save: with no file chosen yet it is written as Config/levels.json, then read back.
  Click(actions.saveButton);
  const std::string file = engine::DataFolders::PersistentDataPath() + "/Config/levels.json";
  ASSERT_TRUE(std::filesystem::exists(file));
  LevelList readBack;
  readBack.formatVersion = LevelList::FORMAT_VERSION;
  readBack.levels = LevelListHelper::OpenFromFile(file, false);
  EXPECT_EQ(LevelListHelper::Serialize(readBack), LevelListHelper::Serialize(*levels->List()));
  EXPECT_EQ(readBack.levels[0]->moves, 12);
  ASSERT_EQ(readBack.levels[0]->objectives.size(), goals + 1);
  EXPECT_EQ(readBack.levels[0]->objectives.back()->type, goal);
  EXPECT_EQ(Colours(), painted) << "saving rebuilds the same board";

  // Play: the level read back from the temporary file, a fresh Core, the swaps on the board.
  Click(actions.playButton);
  world.StepFrames(30, kFrame);
  ASSERT_FALSE(editor->inEditMode);
  ASSERT_TRUE(Injector::Has<Core>());
  auto round = Injector::Get<Round>();
  EXPECT_EQ(round->availableMoves, 12);
  EXPECT_EQ(Colours(), painted) << "played as painted";
  Swap({0, 2}, {1, 2});  // the 1 and 2 of the middle row: each completes its column's three
  EXPECT_EQ(round->movesMade, 1);
  EXPECT_EQ(round->availableMoves - round->movesMade, 11);
  EXPECT_NE(Colours(), painted) << "the matches were cleared and the board refilled";
  const auto afterSwap = Colours();
  Engine::instance->SaveStream();  // the play's recording, as a session's end writes it

  Click(actions.editButton);
  world.StepFrames(4, kFrame);
  EXPECT_TRUE(editor->inEditMode);
  EXPECT_FALSE(Injector::Has<Core>());
  EXPECT_EQ(Colours(), painted) << "edit mode shows the level's data again";

  // The recording played back: the editor goes straight to play mode on the recorded
  // level index and the recorded swap ends on the same board.
  // The edit session before the play was saved as a recording of its own when play began.
  std::string recording;
  std::filesystem::file_time_type newest{};
  for (const auto& entry : std::filesystem::directory_iterator(engine::DataFolders::PersistentDataPath()))
    if (entry.path().extension() == ".eventstream" && (recording.empty() || entry.last_write_time() > newest)) {
      recording = entry.path().string();
      newest = entry.last_write_time();
    }
  ASSERT_FALSE(recording.empty());
  engine::SceneManager::RegisterScene("EditorEmpty", [](engine::Scene) {});
  engine::SceneManager::LoadScene("EditorEmpty");
  world.StepFrames(2, kFrame);
  if (Engine::instance) engine::Object::DestroyImmediate(&Engine::instance->gameObject());
  Reset();
  engine::Random::Shared().InitState(99);  // the recording brings its own state
  EnginePrefs prefs;
  prefs.recordMode = false;
  prefs.playbackPath = recording;
  RegisterLevelEditorScene({});
  InputModules::RegisterEngineBlueprint(prefs);
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLevelEditorScene));
  world.StepFrames(260, kFrame);  // past the recording's end
  ASSERT_TRUE(Editor());
  EXPECT_FALSE(Editor()->inEditMode) << "a replay plays";
  EXPECT_EQ(Injector::Get<Round>()->movesMade, 1);
  EXPECT_EQ(Colours(), afterSwap);
}

TEST_F(EditorEndToEnd, the_move_limit_of_the_real_game_ends_the_level_with_the_loss_alert) {
  Open();
  PaintTheSwapBoard();
  auto moves = engine::FindObjectOfType<LevelEditorMovesView>(true);
  ASSERT_TRUE(moves);
  Type(moves->input, "1");
  Click(context->actions->playButton);
  world.StepFrames(30, kFrame);
  ASSERT_FALSE(context->editor()->inEditMode);
  Swap({0, 2}, {1, 2});  // the only move: the objective is not met when it is made
  world.StepFrames(60, kFrame);
  EXPECT_TRUE(context->alertView->gameObject().activeSelf());
  EXPECT_EQ(context->alertView->label->text, "You lost!");
  EXPECT_TRUE(context->editor()->inEditMode);
  EXPECT_FALSE(Injector::Has<Core>());
  EXPECT_EQ(Colours(), kPainted) << "back to the level's data";
}

}  // namespace
