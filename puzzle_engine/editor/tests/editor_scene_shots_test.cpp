// The editor's panels beside the presented board, as the editor scene lays them out: the
// brush panel with the clear, gem, spawner and add-row/column groups, painting with the
// mouse; the settings, moves, objectives and spawning-set panels and the toolbar. With
// GAME_FEATURE_SHOTS=<folder> the frames are written there (editor_panels_landscape.png,
// editor_panels_portrait.png).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/screen_point.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/editor/add_row_column.h"
#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/editor/testing/editor_panels.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/presentation/sprite_views.h"

// The brush groups checked further down come in the order of this list, Gem, Spawner,
// AddRowColumn, behind the clear group. A change of order here moves the index by which the test
// picks the gem group.
#define EDITOR_SHOT_GAME(X) X(Gem, gem) X(Spawner, spawner) X(ResourcesLoader, resourcesLoader) X(AddRowColumn, addRowColumn)
GAME_FEATURE_LIST(EditorShotGameFeatures, EDITOR_SHOT_GAME)
class EditorShotGame : public LibraryEvents<EditorShotGameFeatures> {};
GAME_TYPE_NAME(EditorShotGame, "EditorShotGame")

namespace {

// Fills a level of the asked size with gems in the text form of the level files: cells joined by
// "|", a gem written as "o" and its colour number.
std::shared_ptr<Level> ShotLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  std::vector<std::string> rows;
  // Rows are listed from the top of the board down, so rows[0] belongs to y = height - 1 and the
  // last row to y = 0.
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    // Colours run from 1 to 5. The cell (1, 1) gives (1 + 2) % 5 + 1 = 4, its right neighbour 5
    // and the one above it 1. A step sideways changes the sum by 1 and a step upwards by 2, so
    // neighbouring gems differ in colour and the board starts without matches.
    for (int x = 0; x < width; ++x) row += (x ? "|o" : "o") + std::to_string((x + 2 * y) % 5 + 1);
    rows.push_back(row);
  }
  level->items = rows;
  level->moves = 20;
  return level;
}

// A flat picture of one colour for the editor's own brushes.
std::shared_ptr<const engine::Sprite> Swatch(engine::Color32 colour) {
  return engine::Sprite::Create(std::make_shared<engine::Texture>(16, 16, colour));
}

// The parameter is true for portrait and false for landscape.
class EditorSceneShot : public ::testing::TestWithParam<bool> {};

// Wires the panels by hand in the order they depend on each other: the feature settings, the brush
// list, the level data, then the panels that read that data. After that it drives them with the
// mouse and takes the picture while the brush preview is visible.
TEST_P(EditorSceneShot, panels_and_toolbar_beside_the_board_paint_with_the_mouse) {
  const bool portrait = GetParam();
  PresentedLibraryBoard board(portrait);
  ASSERT_TRUE(board.Start<EditorShotGame>(ShotLevel));
  auto round = Injector::Get<Round>();
  auto events = Injector::Get<Events>();
  auto grid = Injector::Get<Grid>();
  round->playing = false;
  // Registers the InitLevel object that the game already uses under its interface as well, so both
  // lookups give the same instance.
  Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));

  // The view configuration the features build their brushes from: the board's own art.
  auto configObject = engine::GameObject::Create("LevelEditorViewConfig");
  configObject->SetActive(false);
  auto viewConfig = configObject->AddComponent<LevelEditorViewConfig>();
  AssetHandle<EntityView> gemView, spawnerView;
  ASSERT_TRUE(AssetLoader::TryLoad<EntityView>("Entities/Gem", ".blueprint", gemView));
  viewConfig->gemSpriteView = gemView->GetComponentInChildren<SpriteView>(true);
  ASSERT_TRUE(viewConfig->gemSpriteView);
  // Sprite index and colour number agree, so index 1 is the first colour. Index 0 is not a colour,
  // and at() throws if the blueprint has fewer than two sprites.
  viewConfig->gemBrushGroupSprite = viewConfig->gemSpriteView->sprites.at(1);
  viewConfig->addRowOrColumnBrushGroupSprite = Swatch({120, 144, 156, 255});
  viewConfig->addRowBrushSprite = Swatch({255, 183, 77, 255});
  viewConfig->addColumnBrushSprite = Swatch({129, 199, 132, 255});
  viewConfig->clearBrushSprite = Swatch({229, 115, 115, 255});
  // The features below are handed this plain pointer, which does not keep the component alive by
  // itself.
  auto* config = viewConfig.Get();
  static_cast<GemFeature&>(*Injector::Get<Gem>()).levelEditorViewConfig = config;
  static_cast<SpawnerFeature&>(*Injector::Get<Spawner>()).levelEditorViewConfig = config;
  Injector::Get<AddRowColumn>()->levelEditorViewConfig = config;

  EditorPanels panels = EditorPanels::Build(!portrait);
  // The board between the toolbar and the panels.
  if (portrait) board.boardView->boardCamera->rect = engine::Rect{0.f, 0.345f, 1.f, 0.495f};
  // The aliasing constructor shares ownership with the component's own control block while
  // pointing at the derived type. If lock() came back empty, the result would be a pointer that is
  // not null but owns nothing.
  panels.brushes->viewConfig = std::shared_ptr<LevelEditorViewConfig>(viewConfig->weak_from_this().lock(), config);
  panels.brushes->events = events;
  panels.brushPanel->boardView = board.boardView;
  auto preview = engine::GameObject::Create("Brush Preview");
  // As a child of the board view the preview has its local position in board cells: over the cell
  // (4, 5) it is expected at (4, 5, 0).
  preview->transform().SetParent(&board.boardView->transform(), false);
  auto previewRenderer = preview->AddComponent<engine::SpriteRenderer>();
  // A high sorting order draws the preview over the pieces, and the alpha of 0.6 set below lets
  // the piece under it show through.
  previewRenderer->sortingOrder = 1000;
  previewRenderer->color = engine::Color(1.f, 1.f, 1.f, 0.6f);
  panels.brushPanel->brushPreview = previewRenderer;
  // Init fills brushGroups, so the settings and the events have to be in place before it runs.
  panels.brushes->Init();
  const auto& groups = panels.brushes->brushGroups;
  std::vector<std::string> names;
  for (const auto& g : groups) names.push_back(g->name);
  // The order matters as well as the names, because groups[1] and buttons[1] are used as the gem
  // group below.
  EXPECT_EQ(names, (std::vector<std::string>{"Clear BrushGroup", "Gem BrushGroup", "Spawner BrushGroup",
                                             "Add Row/Column BrushGroup"}));

  // The settings panel with one dynamic group, the moves, two objectives and the sets.
  std::int32_t speed = 1;
  events->features = std::make_shared<Features>();
  // Setter and getter both capture the local speed by reference, so this group may be used only
  // while the test function is running.
  events->features->dynamicFeatures.push_back(
      {"Trickling", {"Down", "Diagonal", "Off"}, [&](std::int32_t v) { speed = v; }, [&] { return speed; }});
  auto editor = Injector::Get<LevelEditor>();
  editor->additionalConfigView = std::shared_ptr<LevelEditorAdditionalConfigView>(
      panels.config->weak_from_this().lock(), panels.config.Get());
  editor->InitAdditionalConfigViews();
  auto climbing = panels.config->CreateVerticalGroup(nullptr, "Climbing gems", false);
  panels.config->AddIntegerFieldsFromConfig(round->currentLevel->climbingGemConfig, *climbing);
  panels.moves->Init();
  for (const char* type : {"Gem", "Spawner"}) {
    auto goal = std::make_shared<Objective>();
    goal->type = type;
    panels.objectives->possibleObjectives.push_back(goal);
  }
  auto gemGoal = std::make_shared<Objective>();
  gemGoal->type = "Gem";
  gemGoal->autoAmount = true;
  round->currentLevel->objectives = {gemGoal};
  // The progress entry is a copy, so counting it down leaves the level's own objective untouched.
  round->objectiveProgress = {Objective::CopyOf(*gemGoal)};
  editor->UpdateAutoAmountObjectives();
  panels.objectives->Init();
  round->currentLevel->globalSpawningConstraints = ConstraintList{};
  panels.spawning->UpdateDropdown();
  panels.actions->Board = board.boardView;
  panels.actions->UpdateLevelDropdown({"Level 1", "Level 2", "Level 3"}, 1);
  panels.actions->UpdateVisibility(true);
  // ShotLevel puts a gem in each cell, so the automatic target of the 7 by 8 board is 56.
  EXPECT_EQ(round->currentLevel->objectives[0]->targetAmount, 7 * 8) << "every gem of the board";
  EXPECT_EQ(panels.spawning->brushSpritePairs.size(), viewConfig->gemSpriteView->sprites.size() - 1)
      << "the coloured gems are spawnable";

  // Select the gem group by its button, step to a colour and paint three cells with the mouse.
  board.world.StepFrames(2);
  auto buttons = panels.canvas->GetComponentsInChildren<BrushGroupButton>();
  // Stops the test here if a button is absent, before buttons[1] is read.
  ASSERT_EQ(buttons.size(), 4u);
  // Works for any widget handle with a gameObject(). The template keyword is needed because the
  // widget's type is not known until the lambda is called.
  auto centre = [](const auto& widget) {
    auto rect = widget->gameObject().template GetComponent<engine::RectTransform>();
    return engine::WorldToScreenPoint(*rect, rect->transform().position());
  };
  board.input.Click(centre(buttons[1]->button));
  ASSERT_EQ(panels.brushPanel->brushGroup, groups[1]);
  // The brush buttons lie over board cells in landscape, where a click would paint too.
  panels.brushPanel->next->onClick.Invoke();
  panels.brushPanel->next->onClick.Invoke();
  EXPECT_EQ(panels.brushPanel->brushName->text, "Gem 2");
  // One drag with the button held paints all three cells. They start as colours 4, 5 and 1 by the
  // formula in ShotLevel, so finding "2" in each shows that the brush changed them.
  board.input.MouseDown(board.ScreenOf({1, 1}));
  board.input.MouseMove(board.ScreenOf({2, 1}));
  board.input.MouseMove(board.ScreenOf({3, 1}));
  board.input.MouseUp();
  board.world.StepFrames(2);
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(grid->GetEntity(Layer::Item, {x, 1})->configuration, "2") << x;
  // The preview follows the mouse over the board and hides outside it.
  board.input.MouseMove(board.ScreenOf({4, 5}));
  board.world.StepFrames(1);
  EXPECT_TRUE(preview->activeSelf());
  EXPECT_EQ(preview->transform().localPosition, engine::Vector3(4.f, 5.f, 0.f));
  // Taken before the mouse leaves the board, so that the preview is in the picture.
  board.Shot(std::string("editor_panels_") + (portrait ? "portrait" : "landscape"));
  board.input.MouseMove(board.ScreenOf({-3, 5}));
  board.world.StepFrames(1);
  EXPECT_FALSE(preview->activeSelf());
}

// Runs the test once for each orientation. The lambda turns the bool into a readable suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Orientations, EditorSceneShot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

// With n sprites the group holds n + 1 brushes: colours 1 to n - 1 at the indices 0 to n - 2, the
// extra brush at n - 1 and the clear brush at n. Six sprites would give five colours, the extra at
// 5 and the clear brush at 6.
TEST(SimpleBrushGroups, a_group_from_the_real_gem_blueprint_has_a_brush_per_colour_then_the_extra_and_its_clear_brush) {
  PresentedLibraryBoard board(true);
  ASSERT_TRUE(board.Start<EditorShotGame>(ShotLevel));
  AssetHandle<EntityView> gemView;
  ASSERT_TRUE(AssetLoader::TryLoad<EntityView>("Entities/Gem", ".blueprint", gemView));
  const auto& sprites = gemView->GetComponentInChildren<SpriteView>(true)->sprites;
  ASSERT_GT(sprites.size(), 2u);
  BrushGroupListExtensions::Groups groups;
  auto extra = std::make_shared<SimpleBrush>(Layer::Item, "Gem", "o", "0", sprites[0], FilterRules{});
  auto group = BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Item, "Gem", "o", true, extra, {});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(group->name, "Gem");
  // The group's picture is sprite 0 where there is one, otherwise that of the first colour.
  EXPECT_EQ(group->sprite, sprites[0] ? sprites[0] : sprites[1]);
  ASSERT_EQ(group->brushes.size(), sprites.size() - 1 + 2) << "one per sprite from 1, the extra, the clear brush";
  for (std::size_t i = 1; i < sprites.size(); ++i) {
    // The cast is unchecked, and the loop stays within the colour brushes at the front of the
    // group.
    auto& brush = static_cast<SimpleBrush&>(*group->brushes[i - 1]);
    EXPECT_EQ(brush.Component().configuration, std::to_string(i));
    EXPECT_EQ(brush.sprite, sprites[i]);
    EXPECT_TRUE(brush.Component().spawnable);
  }
  EXPECT_EQ(group->brushes[sprites.size() - 1], extra);
  EXPECT_EQ(group->brushes.back()->name, "Clear Gem");
  // The group is added to the list even when its blueprint cannot be found, which is why
  // groups.back() below is the new one.
  EXPECT_FALSE(BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Item, "NoSuchPiece", "q", {})->sprite);
  EXPECT_TRUE(groups.back()->brushes.empty()) << "a missing blueprint gives an empty group";
}

}  // namespace
