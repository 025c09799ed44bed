// The floor features and a sideways area on the presented board, portrait and landscape:
// holes, background fields showing their hit points, the border around the board and its
// holes, and gems flowing left from the spawners of the right column. With
// GAME_FEATURE_SHOTS=<folder> the frames are written there (floor_and_stream_<orientation>.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/background_with_border.h"
#include "puzzle_engine/features/fields/board_background_view.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/fields/field_blueprints.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/gravity/detect_trickling_area.h"
#include "puzzle_engine/features/gravity/directional_trickling.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/systems/hit_entity.h"

#define FLOOR_SHOT_GAME(X)                                                                                   \
  X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField) X(BackgroundField, backgroundField)              \
  X(ResourcesLoader, resourcesLoader) X(DirectionalTrickling, directions) X(DetectTricklingArea, areaDetection) \
  X(TricklingSystem, trickling) X(BackgroundWithBorder, border)
GAME_FEATURE_LIST(FloorShotGameFeatures, FLOOR_SHOT_GAME)
class FloorShotGame : public LibraryEvents<FloorShotGameFeatures> {};
GAME_TYPE_NAME(FloorShotGame, "FloorShotGame")

namespace {

// Six by eight: spawners flowing left down the right column, holes at (2, 5), (3, 5)
// and the corner (0, 0), floors with one to three hit points across rows 1 to 3.
std::shared_ptr<Level> FloorLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  level->tricklingConfig->MultipleAreas = true;
  std::vector<std::string> fields, items;
  for (int y = height - 1; y >= 0; --y) {
    std::string f, i;
    for (int x = 0; x < width; ++x) {
      std::string field, item = "o";
      if (x == width - 1) {
        field = "s0:l";
        item.clear();
      } else if ((y == 5 && (x == 2 || x == 3)) || (x == 0 && y == 0)) {
        field = "x";
        item.clear();
      } else if (y >= 1 && y <= 3) {
        field = "b" + std::to_string((x + y) % 3 + 1);
      }
      f += (x ? "|" : "") + field;
      i += (x ? "|" : "") + item;
    }
    fields.push_back(f);
    items.push_back(i);
  }
  level->fields = fields;
  level->items = items;
  return level;
}

class FloorShot : public ::testing::TestWithParam<bool> {};

TEST_P(FloorShot, holes_floors_and_the_border_with_a_stream_flowing_left) {
  const bool portrait = GetParam();
  PresentedLibraryBoard board(portrait);
  ASSERT_TRUE(board.Start<FloorShotGame>(FloorLevel, 6, 8));
  auto trickling = Injector::Get<TricklingSystem>();
  ASSERT_TRUE(trickling->tricklingAreas);
  EXPECT_EQ(trickling->tricklingAreas->areas.front()->direction, Direction::Left);

  auto grid = Injector::Get<Grid>();
  const auto tiles = board.boardView->backgroundsContainer()->GetComponentsInChildren<BoardBackgroundView>(true);
  EXPECT_EQ(tiles.size(), BackgroundWithBorder::BorderTiles(grid->size, *grid).size());
  for (const auto& tile : tiles) EXPECT_TRUE(tile->spriteRender && tile->spriteRender->sprite);
  EXPECT_TRUE(EntityViewExtensions::HasView(grid->GetField(2, 5))) << "the hole shows";
  const auto floor = grid->GetField(1, 2);
  ASSERT_TRUE(EntityViewExtensions::HasView(floor));
  auto configNode = engine::GameObject::Create("EditorViews");
  auto config = configNode->AddComponent<LevelEditorViewConfig>();
  FieldBlueprints::FillEditorViewConfig(*config);
  EXPECT_TRUE(config->emptyFieldBlueprint) << "the editor's hole view is the generated one";
  std::vector<std::shared_ptr<BrushGroup>> groups;
  Injector::Get<BackgroundField>()->OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->name, "BackgroundField");
  std::vector<std::string> configurations;
  for (const auto& brush : groups[0]->brushes)
    if (auto simple = std::dynamic_pointer_cast<SimpleBrush>(brush))
      configurations.push_back(simple->Component().configuration);
  EXPECT_EQ(configurations, (std::vector<std::string>{"1", "2", "3", "4"})) << "a brush per hit-point sprite";

  // Clear a column's worth of gems left of the stream: the pieces to their right flow in.
  auto hit = Injector::Get<HitEntity>();
  for (int y = 1; y <= 4; ++y) hit->HitPosition(grid->GetItem(1, y));
  board.world.StepFrames(5);  // mid-way through the one-cell step
  bool flowing = false;
  for (const auto& e : Injector::Get<Pool>()->entities)
    if (e->move.active && e->move.target.x < e->position.x) flowing = true;
  EXPECT_TRUE(flowing) << "pieces on their way left";
  board.Shot(std::string("floor_and_stream_") + (portrait ? "portrait" : "landscape"));
  board.world.StepFrames(200);
  for (int y = 1; y <= 4; ++y) EXPECT_TRUE(grid->GetItem(1, y)) << "refilled from the right, row " << y;
}

INSTANTIATE_TEST_SUITE_P(Orientations, FloorShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
