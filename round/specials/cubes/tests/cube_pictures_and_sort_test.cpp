/*
 * Exercises the sort and the picture tables without a running board. Sort feeds plain entities to
 * SetGemPositions and records the cells handed to its callback, so the tests can compare the exact
 * order of placement, the contents of the used set and the warning. The last test reads the tables
 * and scores directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/runtime/log_capture.h"
#include "round/specials/cubes/flower_cube_pictures.h"
#include "round/specials/cubes/super_cube_sort.h"

namespace {

std::vector<std::shared_ptr<Entity>> Gems(int count) {
  std::vector<std::shared_ptr<Entity>> gems;
  for (int i = 0; i < count; ++i) gems.push_back(std::make_shared<Entity>());
  return gems;
}

// Where each gem went, by its place in the list.
std::vector<IntVector2> Sort(int count, SuperCubeSort::UsedCells& used, int corner, IntVector2 gridSize) {
  auto gems = Gems(count);
  // Keyed by address, because the default-made gems have nothing else to tell them apart.
  std::map<Entity*, IntVector2> placed;
  SuperCubeSort::SetGemPositions(gems, used, corner, gridSize,
                                 [&](const std::shared_ptr<Entity>& gem, IntVector2 cell) { placed[gem.get()] = cell; });
  std::vector<IntVector2> cells;
  // The result follows the list order, and (-1, -1) marks a gem that got no cell. As the sort
  // takes gems from the back, tests reverse the result to read it in order of placement.
  for (const auto& gem : gems) cells.push_back(placed.count(gem.get()) ? placed[gem.get()] : IntVector2(-1, -1));
  return cells;
}

// A 3 x 3 visible board (grid 3 x 4): the last gem of the list takes the corner, then the
// diagonals grow away from it.
TEST(SuperCubeSort, each_corner_fills_its_diagonals_from_the_back_of_the_list) {
  const IntVector2 grid(3, 4);
  struct Case {
    int corner;
    std::vector<IntVector2> orderFromLastGem;
  };
  // Corners 0 to 3 are bottom left, bottom right, top right and top left. For corner 0 the second
  // diagonal starts at (0, 1) and steps down and right to (1, 0); for corner 2 it starts at (2, 1)
  // and steps up and left to (1, 2).
  const Case cases[] = {
      {0, {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0}, {1, 2}, {2, 1}, {2, 2}}},
      {1, {{2, 0}, {2, 1}, {1, 0}, {2, 2}, {1, 1}, {0, 0}, {1, 2}, {0, 1}, {0, 2}}},
      {2, {{2, 2}, {2, 1}, {1, 2}, {2, 0}, {1, 1}, {0, 2}, {1, 0}, {0, 1}, {0, 0}}},
      {3, {{0, 2}, {0, 1}, {1, 2}, {0, 0}, {1, 1}, {2, 2}, {1, 0}, {2, 1}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SuperCubeSort::UsedCells used(grid);
    auto cells = Sort(9, used, c.corner, grid);
    std::vector<IntVector2> fromLast(cells.rbegin(), cells.rend());
    EXPECT_EQ(fromLast, c.orderFromLastGem) << "corner " << c.corner;
  }
}

TEST(SuperCubeSort, used_cells_are_passed_over_so_no_gem_goes_onto_a_diamond) {
  const IntVector2 grid(3, 4);
  SuperCubeSort::UsedCells used(grid);
  used.Add({0, 0});  // a diamond in the corner
  used.Add({1, 3});  // one in the spawner row
  const auto cells = Sort(3, used, 0, grid);
  EXPECT_EQ(std::vector<IntVector2>(cells.rbegin(), cells.rend()),
            (std::vector<IntVector2>{{0, 1}, {1, 0}, {0, 2}}));
  // Two diamonds plus three placed gems; the spawner-row cell counts although the walk never
  // offers it to a gem.
  EXPECT_EQ(used.Count(), 5);
}

TEST(SuperCubeSort, a_full_set_of_cells_stops_the_colour_with_the_warning_and_leaves_the_rest) {
  const IntVector2 grid(2, 3);  // 2 x 2 visible
  engine::LogCapture log;
  SuperCubeSort::UsedCells used(grid);
  used.Add({0, 2});  // spawner-row diamonds count towards the board's size
  used.Add({1, 2});
  // The visible size is 4 and the set starts at 2, so two gems bring it to 4. The third gem then
  // meets the warning at (1, 0), even though that cell is free.
  const auto cells = Sort(3, used, 0, grid);
  EXPECT_EQ(cells[2], IntVector2(0, 0));
  EXPECT_EQ(cells[1], IntVector2(0, 1));
  EXPECT_EQ(cells[0], IntVector2(-1, -1));
  EXPECT_EQ(log.Messages(engine::LogType::Warning), std::vector<std::string>{SuperCubeSort::NoSortPositionWarning});

  engine::LogCapture exact;
  SuperCubeSort::UsedCells fresh(grid);
  // The fourth gem lands on (0, 0) and brings the count to 4. The walk goes on to the next cell,
  // where the check for no gems left comes before the check for a full set, so it returns
  // silently.
  Sort(4, fresh, 2, grid);  // the last gem fills the board: no test after it
  EXPECT_TRUE(exact.Messages(engine::LogType::Warning).empty());
}

TEST(FlowerCubePictures, templates_by_index_and_flat_scores_by_stage) {
  EXPECT_EQ(FlowerCubePictures::GetSevenByEightTemplate(0).size(), 8u);
  EXPECT_EQ(FlowerCubePictures::GetSevenByEightTemplate(0)[0].size(), 7u);
  EXPECT_EQ(FlowerCubePictures::GetNineByTenTemplate(2).size(), 9u);
  EXPECT_EQ(FlowerCubePictures::GetNineByTenTemplate(2)[0].size(), 10u);
  // Comparing addresses shows that an unknown index yields the stage 0 picture itself, not an
  // equal copy.
  EXPECT_EQ(&FlowerCubePictures::GetSevenByEightTemplate(7), &FlowerCubePictures::GetSevenByEightTemplate(0));
  EXPECT_EQ(FlowerCubePictures::GetSevenByEightTemplate(2)[0][3], 1);  // the grown flower's top
  EXPECT_EQ(FlowerCubePictures::GetSevenByEightTemplate(0)[4][3], 4);  // the flower's heart
  EXPECT_EQ(FlowerCubePictures::GetNineByTenTemplate(1)[4][5], 4);
  // The final 0 is for stage 4, one past the last scoring stage.
  const int scores[] = {0, 19230, 21500, 25300, 0};
  for (int stage = 0; stage < 5; ++stage) EXPECT_EQ(FlowerCubePictures::GetScoreByState(stage), scores[stage]);
  EXPECT_EQ(FlowerCubePictures::GetScoreByState(-1), 0);
}

}  // namespace
