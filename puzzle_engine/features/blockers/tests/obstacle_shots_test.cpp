// The obstacles on the presented board, portrait and landscape: an exploding chain going
// off, water flooding through a broken floor wall and filling an outlet, a multi-tile
// group breaking as one, a drop item falling to its exit, and the other blockers and
// covers with their hit-point marks. With GAME_FEATURE_SHOTS=<folder> the frames are
// written there (obstacles_<orientation>.png mid-way, obstacles_after_<orientation>.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/features/blockers/obstacle_blueprints.h"
#include "puzzle_engine/features/blockers/obstacle_features.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/goals/drop_item_blueprints.h"
#include "puzzle_engine/features/goals/drop_item_features.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/hit_entity.h"

#define OBSTACLE_SHOT_GAME(X)                                                                       \
  X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField) X(BackgroundField, backgroundField)    \
  X(ResourcesLoader, resourcesLoader) X(TricklingSystem, trickling) OBSTACLE_FEATURES(X) DROP_ITEM_FEATURES(X)
GAME_FEATURE_LIST(ObstacleShotGameFeatures, OBSTACLE_SHOT_GAME)
class ObstacleShotGame : public LibraryEvents<ObstacleShotGameFeatures> {};
GAME_TYPE_NAME(ObstacleShotGame, "ObstacleShotGame")

namespace {

// Seven by eight, the spawner row on top. Column 0: a drop item over four gems and the
// exit. Row 4: four exploding blockers. Column 5: a wall of floors keeping the water of
// (6, 0) in column 6, where an outlet waits. A multi-tile L, a box, a chain, ice, a colour
// box and plain blockers elsewhere.
std::shared_ptr<Level> ObstacleLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  level->fields = std::vector<std::string>{"s0|s0|s0|s0|s0|s0|s0", "|||||b1|", "|||||b1|", "|||||b1|",
                                           "|||||b1|",             "|||||b1|", "|||||b1|", "^|||||b1|w"};
  level->items = std::vector<std::string>{"|||||||",          "o|s3|o|G2|o|o|o", "D1|o|o|o|T2|o|o",
                                          "o|e2|e2|e2|e2|o|W", "o|o|S2|o|d2|o|o", "o|o|o|o|o|o|o",
                                          "o|o|\u00DF|o|>|o|o",  "|o|o|o|g|o|o"};
  level->covers = std::vector<std::string>{"|||||||", "|||||||", "|||||||", "|||||||",
                                           "|b2||||p|", "|||m1|||", "|i|B3|m1|m1|c2|", "|||||||"};
  return level;
}

class ObstacleShot : public ::testing::TestWithParam<bool> {};

std::int32_t Count(const std::string& type) {
  std::int32_t count = 0;
  for (const auto& e : Injector::Get<Pool>()->entities) count += e->type == type ? 1 : 0;
  return count;
}

TEST_P(ObstacleShot, an_exploding_chain_flooding_water_a_breaking_group_and_a_drop_item_on_its_way_out) {
  const bool portrait = GetParam();
  PresentedLibraryBoard board(portrait);
  ASSERT_TRUE(board.Start<ObstacleShotGame>(ObstacleLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  auto hit = Injector::Get<HitEntity>();
  EXPECT_EQ(Count("Water"), 7) << "the water filled column 6 behind the wall";
  const auto outlet = grid->GetItem(6, 4);
  ASSERT_TRUE(outlet);
  EXPECT_EQ(outlet->hitpoints, 0) << "filled";
  for (const char* type : {"StaticBlocker", "ExplodingBlocker", "Box", "Chain", "Ice", "MultiTileBlocker",
                           "ColorBox", "TransparentBox", "DropItem", "DropItemTarget", "Water", "WaterOutlet"})
    for (const auto& e : Injector::Get<Pool>()->entities) {
      if (e->type != type) continue;
      EXPECT_TRUE(EntityViewExtensions::HasView(e)) << type << " shows";
    }

  // Everything at once: the chain's first blocker, the floor wall's bottom, the three
  // tiles, and the gems under the drop item.
  hit->HitPosition(grid->GetItem(1, 4));
  hit->HitPosition(grid->GetField(5, 0));
  for (IntVector2 cell : {IntVector2(3, 1), IntVector2(4, 1), IntVector2(3, 2)}) hit->HitPosition(grid->GetCover(cell));
  for (int y = 1; y <= 4; ++y) hit->HitPosition(grid->GetItem(0, y));
  const auto staticBlocker = grid->GetItem(1, 6);
  hit->HitPosition(staticBlocker);
  board.world.StepFrames(14);  // 0.22 s
  EXPECT_TRUE(EntityViewExtensions::HasView(staticBlocker)) << "a blocker with points left shows them";
  EXPECT_EQ(staticBlocker->hitpoints, 2);
  const auto water = Count("Water");
  EXPECT_GT(water, 7) << "flooding through the broken wall";
  board.Shot(std::string("obstacles_") + (portrait ? "portrait" : "landscape"));

  board.world.StepFrames(300);
  EXPECT_GT(Count("Water"), water);
  EXPECT_EQ(Count("ExplodingBlocker"), 0) << "the chain took all four";
  EXPECT_EQ(Count("MultiTileBlocker"), 0);
  EXPECT_EQ(Count("DropItem"), 0) << "collected at the exit";
  board.Shot(std::string("obstacles_after_") + (portrait ? "portrait" : "landscape"));
}

// The editor's pictures come from the same blueprints: a brush per hit-point picture, a
// goal and a brush per drop-item colour.
TEST(ObstacleEditorPictures, the_brushes_and_goals_follow_the_generated_pictures) {
  PresentedLibraryBoard board(true);
  ASSERT_TRUE(board.Start<ObstacleShotGame>(ObstacleLevel, 7, 8));
  auto config = engine::GameObject::Create("EditorViews")->AddComponent<LevelEditorViewConfig>();
  ObstacleBlueprints::FillEditorViewConfig(*config);
  DropItemBlueprints::FillEditorViewConfig(*config);
  ASSERT_TRUE(config->staticBlockerHitpointsView);
  ASSERT_TRUE(config->dropItem.spriteView);
  EXPECT_TRUE(config->iceSprite && config->strongTricklingBlockerSprite && config->dropItem.targetSprite);
  Injector::Get<StaticBlocker>()->levelEditorViewConfig = config.Get();
  Injector::Get<DropItem>()->levelEditorViewConfig = config.Get();
  std::vector<std::shared_ptr<BrushGroup>> groups;
  Injector::Get<StaticBlocker>()->OnLevelEditorInitBrushes(groups);
  Injector::Get<Box>()->OnLevelEditorInitBrushes(groups);
  Injector::Get<DropItem>()->OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 3u);
  const auto simple = [](const BrushGroup& group) {
    std::vector<std::string> painted;
    for (const auto& brush : group.brushes)
      if (auto s = std::dynamic_pointer_cast<SimpleBrush>(brush)) painted.push_back(s->Component().DefinitionPlusConfiguration());
    return painted;
  };
  EXPECT_EQ(simple(*groups[0]), (std::vector<std::string>{"s1", "s2", "s3", "s4", "s5"}));
  EXPECT_EQ(simple(*groups[1]), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5"})) << "from Entities/Box";
  EXPECT_EQ(simple(*groups[2]), (std::vector<std::string>{"D1", "D2", "D3", "D4", "D5", "^"}));
  std::vector<std::shared_ptr<Objective>> goals;
  Injector::Get<DropItem>()->OnLevelEditorInitPossibleObjectives(goals);
  EXPECT_EQ(goals.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ObstacleShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
