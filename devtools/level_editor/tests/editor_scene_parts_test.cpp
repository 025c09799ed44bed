// The editor scene's own parts: its board view's height, its view factory, the screen-ratio
// adapter and the file panel of a desktop without a browser program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "devtools/level_editor/level_editor_screen_ratio_adapter.h"
#include "devtools/level_editor/level_editor_view_factory.h"
#include "devtools/level_editor/level_files_panel.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"

namespace {

// Receives the factory's events: counts the board-view announcements and leaves background updates
// without effect.
class CountingEvents : public Events {
 public:
  int boardViewsCreated = 0;
  void LevelEditorBoardViewCreated() override { ++boardViewsCreated; }
  void UpdateBoardBackgrounds(IntVector2, const std::shared_ptr<Grid>&) override {}
};

class EditorSceneParts : public ::testing::Test {
 protected:
  // The injector's state is shared between tests; clearing it on both sides keeps the Round that
  // the ratio test obtains from reaching another test.
  void SetUp() override { Injector::ResetForTests(); }
  void TearDown() override { Injector::ResetForTests(); }
  engine::TestWorld world;
};

TEST_F(EditorSceneParts, the_editor_board_view_keeps_two_rows_more_than_the_grid) {
  struct Case {
    IntVector2 size;
    int board, editor;
  };
  // The plain view asks for one row less than the grid, the editor's for two more: 9 rows give 8
  // and 11, a single row gives 0 and 3.
  for (const Case& c : {Case{{7, 9}, 8, 11}, Case{{3, 1}, 0, 3}, Case{{16, 16}, 15, 18}}) {
    auto grid = std::make_shared<Grid>();
    grid->Initialize(c.size);
    BoardView plain;
    LevelEditorBoardView editor;
    plain.grid = editor.grid = grid;
    const BoardView& asBoard = editor;
    EXPECT_EQ(plain.RequiredHeight(), c.board);
    EXPECT_EQ(asBoard.RequiredHeight(), c.editor) << "read through the base, as the board's fit reads it";
  }
}

// Position and scale are checked apart: layout must still change the scale while the position set
// beforehand, off the origin so that a reset would show, comes back. One CreateBoardView call must
// raise one event.
TEST_F(EditorSceneParts, the_view_factory_keeps_the_board_where_it_was_and_tells_the_features) {
  auto boardObject = engine::GameObject::Create("BoardView");
  auto container = engine::GameObject::Create("Container")->AddComponent<engine::RectTransform>();
  container->sizeDelta = {10.f, 10.f};
  auto view = boardObject->AddComponent<LevelEditorBoardView>();
  view->boardContainer = container;
  boardObject->transform().localPosition = {-3.f, 2.f, 0.f};
  auto grid = std::make_shared<Grid>();
  grid->Initialize({5, 6});
  CountingEvents events;
  LevelEditorViewFactory factory;
  factory.events = &events;
  factory.boardView = view;
  factory.CreateBoardView({5, 6}, grid);
  EXPECT_EQ(boardObject->transform().localPosition, (engine::Vector3{-3.f, 2.f, 0.f}));
  EXPECT_GT(boardObject->transform().localScale.x, 0.f);
  EXPECT_NE(boardObject->transform().localScale.x, 1.f) << "scaled for the level like any board";
  EXPECT_EQ(events.boardViewsCreated, 1);
}

// Steps through the reference shape, a taller window without a level and the same window with one,
// so the panel shift and the board placement are checked separately.
TEST_F(EditorSceneParts, the_ratio_adapter_gives_the_gained_height_to_the_brushes_and_places_the_board) {
  engine::Screen::SetSize(1280, 720);
  engine::UiScreen screen("Adapter");
  engine::UiScreen::CanvasOptions options;
  options.referenceResolution = {1280.f, 720.f};
  engine::UiNode& root = screen.Canvas("Canvas", options);
  engine::UiNode panel = root.Child("Brush Groups").Left(300).Height(200);
  engine::UiNode brushes = root.Child("Brushes").Left(300).Height(100);
  auto cameraObject = engine::GameObject::Create("Camera");
  cameraObject->transform().localPosition = {0.f, 0.f, -10.f};
  auto camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 6.4f;
  auto boardObject = engine::GameObject::Create("BoardView");
  auto view = boardObject->AddComponent<BoardView>();
  view->boardCamera = camera;
  auto containerObject = engine::GameObject::Create("Container");
  view->boardContainer = containerObject->AddComponent<engine::RectTransform>();
  view->boardContainer->sizeDelta = {8.f, 8.f};
  view->grid = std::make_shared<Grid>();
  view->grid->Initialize({5, 5});
  auto round = Injector::Get<Round>();  // the adapter's own, injected when it wakes

  auto adapterObject = engine::GameObject::Create("Adapter");
  // Inactive while its references are filled in, so the adapter first wakes and starts with them
  // in place.
  adapterObject->SetActive(false);
  auto adapter = adapterObject->AddComponent<LevelEditorScreenRatioAdapter>();
  adapter->round = round.get();
  adapter->brushGroupPanel = panel.Get<engine::RectTransform>();
  adapter->brushes = brushes.Get<engine::RectTransform>();
  adapter->boardView = view;
  adapter->canvasScaler = root.object().GetComponent<engine::CanvasScaler>();
  adapterObject->SetActive(true);
  world.StepFrames(2);
  const float panelY = adapter->brushGroupPanel->anchoredPosition.y;
  const float brushesHeight = adapter->brushes->sizeDelta.y;
  EXPECT_FLOAT_EQ(adapter->ratio, 1280.f / 720.f);
  EXPECT_EQ(adapter->placements, 0) << "the reference shape: nothing moves";

  engine::Screen::SetSize(1280, 960);  // 4:3
  world.StepFrames(1);
  const float canvasHeight = adapter->canvasRect->rect().height;
  // The new ratio over the reference ratio is 1.333 / 1.778 = 0.75, so a quarter of the canvas
  // height is gained; a height of 960 would give 240.
  const float gained = canvasHeight * (1.f - (1280.f / 960.f) / (1280.f / 720.f));
  EXPECT_FLOAT_EQ(adapter->brushGroupPanel->anchoredPosition.y, panelY + gained);
  EXPECT_FLOAT_EQ(adapter->brushes->sizeDelta.y, brushesHeight + gained);
  EXPECT_FLOAT_EQ(adapter->ratio, 1280.f / 960.f);
  world.StepFrames(3);
  EXPECT_EQ(adapter->placements, 0) << "the board waits for the round's level";
  // This is the same Round the adapter was given, so setting its level is enough to let the
  // waiting placement finish.
  round->currentLevel = std::make_shared<Level>();
  world.StepFrames(2);
  EXPECT_EQ(adapter->placements, 1);
  // The target lies 100 units beyond the panel's width. The reference and the screen are both 1280
  // wide, so converting to pixels cancels out and a panel 300 wide gives screen x 400.
  const float expectedX =
      camera->ScreenToWorldPoint({(adapter->brushGroupPanel->rect().width + 100.f) / 1280.f * 1280.f, 0.f, 0.f}).x;
  EXPECT_FLOAT_EQ(boardObject->transform().position().x, expectedX) << "right of the brush panel";
}

TEST_F(EditorSceneParts, the_file_panel_lists_the_json_files_and_hands_the_choice_to_the_retry) {
  engine::TempDataRoot root;
  const auto folder = std::filesystem::path(root.Path()) / "levels";
  // A folder whose name ends in .json: it must be left out, as only regular files are listed.
  std::filesystem::create_directories(folder / "sub.json");
  // b.json is made before a.json, so the expected order comes from sorting and not from creation.
  for (const char* name : {"b.json", "a.json", "notes.txt"}) std::ofstream(folder / name) << "{}";
  EXPECT_EQ(LevelFilesPanel::FilesIn(folder.string(), "json"),
            (std::vector<std::string>{(folder / "a.json").string(), (folder / "b.json").string()}));
  EXPECT_TRUE(LevelFilesPanel::FilesIn((folder / "missing").string(), "json").empty());

  engine::UiScreen screen("Files");
  engine::UiNode& canvas = screen.Canvas("Canvas");
  auto panel = LevelFilesPanel::Build(canvas);
  std::vector<std::vector<std::string>> answers;
  std::shared_ptr<PanelFileDialog> dialog;
  const sdk::FileDialogRequest request{"Load Levels", folder.string(), "json", false};
  // Captures dialog by reference because the pointer is still empty here; the retry runs only
  // after the assignment is complete.
  dialog = std::make_shared<PanelFileDialog>(panel, [&] { answers.push_back(dialog->OpenFilePanel(request)); });
  EXPECT_TRUE(dialog->OpenFilePanel(request).empty()) << "the panel opens; nothing chosen yet";
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->title->text, "Load Levels");
  EXPECT_EQ(panel->shownFiles.size(), 2u);
  // Index 1 of the sorted list is b.json. Choose runs the retry before returning, so the answer is
  // already recorded on the next line.
  panel->Choose(panel->shownFiles[1]);
  EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{(folder / "b.json").string()}}));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // A typed path; the next question opens the panel again.
  dialog->OpenFilePanel(request);
  // Any non-empty text is passed on: neither the file's existence nor its extension is checked.
  panel->pathField->SetTextWithoutNotify("/typed/levels.json");
  panel->openButton->onClick.Invoke();
  EXPECT_EQ(answers.back(), (std::vector<std::string>{"/typed/levels.json"}));
  // The typed path was dropped when its retry returned, so this question gets an empty answer.
  EXPECT_TRUE(dialog->OpenFilePanel(request).empty());
}

}  // namespace
