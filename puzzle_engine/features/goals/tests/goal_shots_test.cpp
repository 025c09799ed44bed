// The goal features on the presented board with the demo flow's objective list, portrait
// and landscape: a hidden shape uncovered and flying to its objective's entry, then a gem
// grower's growth with its effect on the way. With GAME_FEATURE_SHOTS=<folder> the frames
// are written there (hidden_shape_flight_<orientation>.png, gem_growth_<orientation>.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find_objects.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/demo_flow/demo_flow_screen.h"
#include "puzzle_engine/features/gravity/detect_trickling_area.h"
#include "puzzle_engine/features/gravity/directional_trickling.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/goals/tests/goal_games.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/systems/hit_entity.h"

// Runs hidden shapes and a gem grower on a presented board beside the demo flow's objective list,
// once per orientation. GoalLevel writes the cells, the test connects the list to HiddenShape, and
// hits then drive two sequences in turn: uncovering a shape that flies to its entry, and a growth
// that sends out effects. Frames are stepped by fixed numbers so that the checks and pictures fall
// in the middle of a flight or growth. The order matters: the board must refill between the two
// parts.
#define GOAL_SHOT_GAME(X)                                                                                    \
  X(ResourcesLoader, resourcesLoader) X(Pauses, pauses) X(Spawner, spawner) X(Gem, gem)                       \
  X(DirectionalTrickling, directions) X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling)     \
  X(HiddenShape, hiddenShape) X(EmptyField, emptyField) X(BackgroundField, backgroundField)                   \
  X(GemGrower, gemGrower)
GAME_FEATURE_LIST(GoalShotGameFeatures, GOAL_SHOT_GAME)
class GoalShotGame : public LibraryEvents<GoalShotGameFeatures> {};
GAME_TYPE_NAME(GoalShotGame, "GoalShotGame")

namespace {

constexpr int kWidth = 7, kHeight = 8;
// The cells span 1 to 3 both ways, so the centre is (2, 2), where the picture is expected later.
const std::vector<IntVector2> kPlus{{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}};  // shape 1
const std::vector<IntVector2> kSquare{{4, 4}, {5, 4}, {4, 5}, {5, 5}};        // shape 2
// Kept clear of both shapes, so uncovering the plus doesn't touch the grower's cell.
const IntVector2 kGrower{5, 1};

// Builds the level text cell by cell, with two shapes to uncover and a goal for red gems. The size
// is passed in, but the shape and grower cells are fixed and must fit inside it.
std::shared_ptr<Level> GoalLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  std::vector<std::string> fields, items;
  // Rows are written from the top down while y grows upwards, so the loop starts at height - 1.
  for (int y = height - 1; y >= 0; --y) {
    std::string f, i;
    for (int x = 0; x < width; ++x) {
      const IntVector2 cell{x, y};
      // The top row gets spawner fields and no items; the rows below get "o" on plain fields. The
      // checks that follow replace these defaults, so (2,2) becomes field "H1b1" and (5,1) becomes
      // item "Gg_1:1".
      std::string field = y == height - 1 ? "s0" : "", item = y == height - 1 ? "" : "o";
      if (std::find(kPlus.begin(), kPlus.end(), cell) != kPlus.end()) field = "H1b1";
      if (std::find(kSquare.begin(), kSquare.end(), cell) != kSquare.end()) field = "H2b1";
      if (cell == kGrower) item = "Gg_1:1";
      f += (x ? "|" : "") + field;
      i += (x ? "|" : "") + item;
    }
    fields.push_back(f);
    items.push_back(i);
  }
  level->fields = fields;
  level->items = items;
  auto shapes = std::make_shared<Objective>();
  shapes->type = HiddenShape::ObjectiveType;
  shapes->targetAmount = 2;
  auto red = std::make_shared<Objective>();
  red->type = "Gem";
  red->color = EntityColor::Red;
  red->targetAmount = 10;
  level->objectives = {shapes, red};
  return level;
}

class GoalShot : public ::testing::TestWithParam<bool> {};

TEST_P(GoalShot, a_shape_flies_to_the_objective_list_and_a_growth_sends_its_effects) {
  const bool portrait = GetParam();
  const std::string orientation = portrait ? "portrait" : "landscape";
  PresentedLibraryBoard board(portrait);
  ASSERT_TRUE(board.Start<GoalShotGame>(GoalLevel, kWidth, kHeight));
  DemoFlowScreen screen = DemoFlowScreen::Build(!portrait);
  // Keeps the board out of the list's space: portrait uses the heights from 0.14 to 0.82 of the
  // screen, landscape the widths from 0.22 to 0.78.
  board.boardView->boardCamera->rect =
      portrait ? engine::Rect{0.f, 0.14f, 1.f, 0.68f} : engine::Rect{0.22f, 0.f, 0.56f, 1.f};
  auto shapes = Injector::Get<HiddenShape>();
  // Connected by hand before any shape is uncovered, since this list is where the flight gets its
  // destination.
  shapes->objectiveListView = screen.objectives.Get();
  screen.objectives->Init();
  ASSERT_EQ(screen.objectives->objectiveViews.size(), 2u);
  auto grid = Injector::Get<Grid>();
  auto round = Injector::Get<Round>();
  const auto goal = round->objectiveProgress.at(0);
  // It must be the very same object, as the feature counts on its own reference while the list
  // shows the round's.
  ASSERT_EQ(goal, shapes->objective);

  // The pictures lie under the fields, centred on their shapes.
  auto plus = *shapes->hiddenShapes.Find(1);
  ASSERT_TRUE(plus->view);
  auto renderer = plus->view->GetComponentInChildren<engine::SpriteRenderer>(true);
  ASSERT_TRUE(renderer && renderer->sprite);
  EXPECT_EQ(renderer->sprite->name, "HiddenShape16");
  EXPECT_EQ(renderer->sortingLayer, SortingLayerConstants::ZururoDore_BehindFields);
  EXPECT_EQ(plus->view->transform().localPosition, engine::Vector3(2.f, 2.f, 0.f));
  ASSERT_TRUE((*shapes->hiddenShapes.Find(2))->view);
  board.world.StepFrames(2);
  board.Shot("hidden_shape_covered_" + orientation);

  auto hit = Injector::Get<HitEntity>();
  // One hit per field. The shape counts as uncovered only when all five of its cells are clear.
  for (const IntVector2 cell : kPlus) hit->HitPosition(grid->GetField(cell.x, cell.y));
  board.world.StepFrames(2);
  EXPECT_EQ(goal->currentAmount, 1);
  // The real amount rises as soon as the shape is uncovered; the shown amount waits for the
  // picture to arrive.
  EXPECT_EQ(goal->currentAmountVisual, 0);
  const engine::Vector3 start = plus->view->transform().position();
  // Brings the list entry into the board's world, so that both distances use the same units. With
  // a canvas camera the position is first turned into a screen point; without one it is already a
  // screen point.
  const engine::Vector3 target = board.boardView->boardCamera->ScreenToWorldPoint(
      screen.canvas->GetComponentInChildren<engine::Canvas>(true)->worldCamera
          ? screen.canvas->GetComponentInChildren<engine::Canvas>(true)->worldCamera->WorldToScreenPoint(
                screen.objectives->GetPositionOfObjectiveView(goal))
          : screen.objectives->GetPositionOfObjectiveView(goal));
  board.world.StepFrames(48);  // uncovered, a quarter of the way there
  ASSERT_TRUE(plus->view) << "still flying";
  // The picture has left the layer behind the fields, otherwise they would cover it during its
  // flight.
  EXPECT_EQ(renderer->sortingLayer, SortingLayerConstants::ZururoDore_Effects);
  const engine::Vector3 now = plus->view->transform().position();
  // Depth is left out, because only the way across the screen matters.
  const auto distance = [](engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
  };
  EXPECT_LT(distance(now, target), distance(start, target)) << "on its way to the objective list";
  board.Shot("hidden_shape_flight_" + orientation);
  board.world.StepFrames(64);
  EXPECT_FALSE(plus->view) << "arrived and gone";
  EXPECT_EQ(goal->currentAmountVisual, 1);

  // The grower at one hit point: a hit starts the growth.
  board.world.StepFrames(120);  // the board refills over the uncovered cells
  auto grower = grid->GetItem(kGrower.x, kGrower.y);
  ASSERT_TRUE(grower && grower->type == "GemGrowerGem1");
  ASSERT_TRUE(grower->view);
  // The level gave this grower one hit point, so a single hit brings it to zero.
  hit->Hit(grower);
  auto growers = Injector::Get<GemGrower>();
  ASSERT_TRUE(growers->isGrowing);
  EXPECT_TRUE(round->isPaused);
  // A copy of the list, so the same pieces can be checked after the growth whatever happens to the
  // feature's own list.
  const auto targets = growers->targets->items;
  board.world.StepFrames(12);
  ASSERT_TRUE(grower->view) << "a grower keeps a view through its hits";
  std::size_t effects = 0;
  // Effects are recognised by their layer and the grower's effect name together, so other sprites
  // on that layer are not counted.
  for (const auto& node : engine::FindObjectsOfType<engine::SpriteRenderer>())
    if (node->sprite && node->sortingLayer == SortingLayerConstants::ZururoDore_Effects &&
        node->gameObject().name().find("fx_gemGrower1") != std::string::npos)
      ++effects;
  EXPECT_GE(effects, 1u) << "the effects fly from the grower";
  board.Shot("gem_growth_" + orientation);
  board.world.StepFrames(200);
  EXPECT_FALSE(growers->isGrowing);
  EXPECT_FALSE(round->isPaused);
  ASSERT_TRUE(grower->view);
  // The sprites are indexed by hit points starting at 0, so index 1 is the picture for one hit
  // point.
  EXPECT_EQ(grower->view->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite,
            grower->view->GetComponentInChildren<HitpointsView>(true)->sprites.at(1))
      << "the refilled hit point shows";
  // Play has resumed by now and a target may have left the board, so only those that still have a
  // view are checked.
  for (const auto& t : targets)
    if (t->view) {
      EXPECT_EQ(t->color, EntityColor::Red);
    }
}

// The parameter means portrait when true, and the same word names the test case.
INSTANTIATE_TEST_SUITE_P(Orientations, GoalShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
