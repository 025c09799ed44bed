/*
 * Exercises the grid helpers: queries, directed searches, ordered walks over a bound, lazy slices,
 * copies and printing. Most tests fill a grid with text naming each cell, or record the cells a
 * callback receives, so that an expected list states both which cells were reached and in what
 * order. The walk tests share one recorder, which can also be told what to answer.
 */
#include "puzzle_engine/grid/grid_extensions.h"
#include "puzzle_engine/util/sequence_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

// A grid whose cells hold their own coordinates as text.
Array2D<std::string> Named(int width, int height) {
  // Cell (2, 1) holds "21": the first character is x and the second y, which is unambiguous while
  // both sides stay at 10 or below.
  Array2D<std::string> grid(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) grid(x, y) = std::to_string(x) + std::to_string(y);
  return grid;
}

const auto always = [](const auto&) { return true; };

TEST(GridQueries, find_walks_storage_order_and_a_bound_includes_its_max) {
  auto grid = Named(3, 2);
  EXPECT_EQ(Extensions::Find(grid, always), (Cells{"00", "01", "10", "11", "20", "21"}));
  // The max corner reaches past the 3 by 2 grid and is cut to its edge, leaving x 1 to 2 and y 0
  // to 1.
  EXPECT_EQ(Extensions::Find(grid, IntBound{{1, 0}, {5, 1}}, always), (Cells{"10", "11", "20", "21"}));
  // min.y lies above max.y, so the bound holds no cells and the result is empty, not an error.
  EXPECT_EQ(Extensions::Find(grid, IntBound{{0, 1}, {0, 0}}, always), Cells{});
  // Only the max side is cut to the grid; a negative min reaches the cell access and throws.
  EXPECT_THROW(Extensions::Find(grid, IntBound{{-1, 0}, {1, 1}}, always), engine::IndexOutOfRangeException);
}

TEST(GridQueries, predicates_and_counts) {
  Array2D<bool> flags(2, 2);
  // New flags start out false.
  EXPECT_FALSE(Extensions::All(flags));
  // Holds vacuously, there being no cell to fail it.
  EXPECT_TRUE(Extensions::All(Array2D<bool>()));
  flags(0, 0) = flags(0, 1) = flags(1, 0) = flags(1, 1) = true;
  EXPECT_TRUE(Extensions::All(flags));
  auto grid = Named(3, 2);
  int asked = 0;
  EXPECT_TRUE(Extensions::Any(grid, [&](const std::string& c) {
    ++asked;
    return c == "01";
  }));
  EXPECT_EQ(asked, 2);  // stops at the first hit
  EXPECT_FALSE(Extensions::Any(Array2D<int>(), always));
  // c[1] is the y digit, so this counts the row y = 1, which has one cell in each of the 3
  // columns.
  EXPECT_EQ(Extensions::Count(grid, [](const std::string& c) { return c[1] == '1'; }), 3);
  EXPECT_TRUE(Extensions::InBounds(grid, IntVector2(2, 1)));
  EXPECT_FALSE(Extensions::InBounds(grid, 3, 0));
  EXPECT_FALSE(Extensions::InBounds(grid, 0, -1));
  // An x equal to the width of 3 is enough for true, while a negative x below does not count.
  EXPECT_TRUE(Extensions::IsSmaller(grid, IntVector2(3, 0)));
  EXPECT_FALSE(Extensions::IsSmaller(grid, IntVector2(-5, 1)));
}

TEST(GridQueries, neighbours_in_x_then_y_order_leaving_out_empty_cells) {
  // Cells are pointers here because a null marks an empty cell.
  Array2D<std::shared_ptr<std::string>> grid(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) grid(x, y) = std::make_shared<std::string>(std::to_string(x) + std::to_string(y));
  auto texts = [](const std::vector<std::shared_ptr<std::string>>& cells) {
    Cells out;
    for (const auto& c : cells) out.push_back(*c);
    return out;
  };
  // A corner has three neighbours; positions off the grid are skipped and the centre cell itself
  // is not returned.
  EXPECT_EQ(texts(Extensions::GetValidElementsAround(grid, {0, 0})), (Cells{"01", "10", "11"}));
  EXPECT_EQ(texts(Extensions::GetValidElementsAround(grid, {1, 1})),
            (Cells{"00", "01", "02", "10", "12", "20", "21", "22"}));
  // The emptied neighbour drops out of the result instead of appearing as null, which texts would
  // dereference.
  grid(0, 1) = nullptr;
  EXPECT_EQ(texts(Extensions::GetValidElementsAround(grid, {0, 0})), (Cells{"10", "11"}));
}

TEST(GridSearch, asks_from_the_start_to_the_edge_and_stops_at_the_first_answer) {
  Array2D<int> grid(4, 5);
  std::vector<IntVector2> asked;
  // Builds a probe that logs each cell it is asked about and answers only at target. The target is
  // captured by value because the parameter is gone once the outer lambda returns, while the log
  // is shared by reference.
  auto answerAt = [&](IntVector2 target) {
    return [&asked, target](int x, int y) {
      asked.emplace_back(x, y);
      return IntVector2(x, y) == target ? OptionalResult<bool>::Some(true) : OptionalResult<bool>();
    };
  };
  // Down lowers y, so the probe sees y 3, 2 and 1 and then no more.
  EXPECT_TRUE(Extensions::SearchTowards(grid, 2, 3, Direction::Down, answerAt({2, 1}), false));
  EXPECT_EQ(asked, (std::vector<IntVector2>{{2, 3}, {2, 2}, {2, 1}}));
  asked.clear();
  // The target lies off the grid and never matches, so the search runs through y 3, 2, 1 and 0
  // before giving up.
  EXPECT_FALSE(Extensions::SearchTowards(grid, 2, 3, Direction::Down, answerAt({9, 9}), false));
  EXPECT_EQ(asked.size(), 4u);
  asked.clear();
  // x = 4 is one past the last column and Right leads further out, so the probe is never called.
  EXPECT_FALSE(Extensions::SearchTowards(grid, 4, 0, Direction::Right, answerAt({4, 0}), false));
  EXPECT_TRUE(asked.empty());
  // The probe would answer at the starting cell, so a false result shows that cells outside the
  // grid are not asked.
  EXPECT_FALSE(Extensions::SearchTowards(grid, 1, -1, Direction::Down, answerAt({1, -1}), false));
  // From the same outside cell, heading Up enters the grid and reaches the top row, y = 4.
  EXPECT_TRUE(Extensions::SearchTowards(grid, 1, -1, Direction::Up, answerAt({1, 4}), false));
  // Caught by hand so that the message can be checked as well as the type; FAIL reports a search
  // that does not throw.
  try {
    Extensions::SearchTowards(grid, 0, 0, Direction::None, answerAt({0, 0}), false);
    FAIL();
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Invalid search direction None");
  }
}

struct Visits {
  std::vector<IntVector2> cells;
  // The callback keeps a pointer to this object, so the Visits must outlive every walk that uses
  // it.
  auto Record(bool answer = false) {
    return [this, answer](int x, int y, Direction) {
      cells.emplace_back(x, y);
      return answer;
    };
  }
};

TEST(GridWalks, each_walk_visits_the_bound_in_its_order) {
  Array2D<int> grid(2, 2);
  IntBound square{{0, 0}, {1, 1}};
  using V = std::vector<IntVector2>;
  // A fresh Visits for each walk keeps one order from running into the next.
  auto run = [&](auto walk) {
    Visits v;
    walk(grid, Direction::None, square, v.Record());
    return v.cells;
  };
  // In the Left and Right walks x is the inner loop and both axes move as named: LeftDown finishes
  // the top row from right to left before going down.
  EXPECT_EQ(run([](auto&&... a) { return Extensions::IterateLeftDown(a...); }), (V{{1, 1}, {0, 1}, {1, 0}, {0, 0}}));
  EXPECT_EQ(run([](auto&&... a) { return Extensions::IterateLeftUp(a...); }), (V{{1, 0}, {0, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(run([](auto&&... a) { return Extensions::IterateRightDown(a...); }), (V{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
  EXPECT_EQ(run([](auto&&... a) { return Extensions::IterateRightUp(a...); }), (V{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  // In the Down and Up walks y is the inner loop. Down starts at the lowest cell and rises, while
  // Up starts at the top and falls; the second word gives the order of the columns.
  EXPECT_EQ(run([](auto&&... a) { return Extensions::IterateDownLeft(a...); }), (V{{1, 0}, {1, 1}, {0, 0}, {0, 1}}));
  EXPECT_EQ(run([](auto&&... a) { return Extensions::IterateDownRight(a...); }), (V{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(run([](auto&&... a) { return Extensions::IterateUpLeft(a...); }), (V{{1, 1}, {1, 0}, {0, 1}, {0, 0}}));
  EXPECT_EQ(run([](auto&&... a) { return Extensions::IterateUpRight(a...); }), (V{{0, 1}, {0, 0}, {1, 1}, {1, 0}}));
}

TEST(GridWalks, every_cell_is_visited_whatever_func_answers) {
  Array2D<int> grid(3, 3);
  Visits v;
  int calls = 0;
  // Only the first of the nine calls answers true, yet the walk goes on and still returns true:
  // the answers are combined, not used to stop.
  bool any = Extensions::IterateDownRight(grid, Direction::Down, IntBound{{0, 0}, {2, 2}}, [&](int, int, Direction) {
    return ++calls == 1;
  });
  EXPECT_TRUE(any);
  EXPECT_EQ(calls, 9);
  // min.x exceeds max.x, so func is never called and its ready answer of true cannot show in the
  // result.
  EXPECT_FALSE(Extensions::IterateDownRight(grid, Direction::Down, IntBound{{1, 0}, {0, 2}}, v.Record(true)));
  EXPECT_TRUE(v.cells.empty());
}

TEST(GridWalks, iterate_picks_the_walk_from_both_directions) {
  Array2D<int> grid(2, 2);
  IntBound square{{0, 0}, {1, 1}};
  auto first = [&](Direction dir, Direction secondary) {
    Visits v;
    Extensions::Iterate(grid, dir, secondary, square, v.Record());
    // The first cell is enough to tell apart the two walks that share a primary direction. front
    // needs at least one visit, which the 2 by 2 bound provides.
    return v.cells.front();
  };
  EXPECT_EQ(first(Direction::Left, Direction::Up), IntVector2(1, 0));       // LeftUp
  EXPECT_EQ(first(Direction::Left, Direction::Down), IntVector2(1, 1));     // LeftDown
  EXPECT_EQ(first(Direction::Right, Direction::Up), IntVector2(0, 0));      // RightUp
  // A secondary of None falls to the same walk as Down.
  EXPECT_EQ(first(Direction::Right, Direction::None), IntVector2(0, 1));    // RightDown
  EXPECT_EQ(first(Direction::Up, Direction::Right), IntVector2(0, 1));      // UpRight
  EXPECT_EQ(first(Direction::Up, Direction::Left), IntVector2(1, 1));       // UpLeft
  EXPECT_EQ(first(Direction::Down, Direction::Right), IntVector2(0, 0));    // DownRight
  // A primary of None is treated as Down.
  EXPECT_EQ(first(Direction::None, Direction::Left), IntVector2(1, 0));     // DownLeft
}

TEST(GridSlices, rows_columns_and_dimensions_are_lazy) {
  auto grid = Named(8, 3);
  // A row has one cell for each of the 8 columns.
  EXPECT_EQ(Extensions::SliceRow(grid, 1).ToList().size(), 8u);
  EXPECT_EQ(Extensions::SliceRow(grid, 3).ToList(), Cells{});
  EXPECT_EQ(Extensions::SliceColumn(grid, 2).ToList(), (Cells{"20", "21", "22"}));
  EXPECT_EQ(Extensions::SliceColumn(grid, -1).ToList(), Cells{});
  // Index 5 yields the column x = 5, whereas index 2 further down yields a row beginning at (0,
  // 2).
  EXPECT_EQ(Extensions::SliceDimension(grid, true, 5).ToList(), (Cells{"50", "51", "52"}));
  EXPECT_EQ(Extensions::SliceDimension(grid, true, 9).ToList(), Cells{});
  EXPECT_EQ(Extensions::SliceDimension(grid, true, 2).ToList().front(), "02");
  // Making the slice does not throw; the bad index surfaces only when ToList reads the first cell.
  auto negative = Extensions::SliceDimension(grid, true, -1);
  EXPECT_THROW(negative.ToList(), engine::IndexOutOfRangeException);
  // The slice is made before the cell changes and still sees the new text, as it reads the grid
  // only when listed.
  auto column = Extensions::SliceColumn(grid, 0);
  grid(0, 0) = "changed";
  EXPECT_EQ(column.ToList().front(), "changed");
  EXPECT_EQ(Extensions::Flatten(Named(2, 2)).ToList(), (Cells{"00", "01", "10", "11"}));
}

TEST(GridSlices, a_slice_of_a_temporary_grid_keeps_that_grid) {
  // The temporary grid ends with this statement, so the slice has to keep it alive for the ToList
  // calls below.
  auto row = Extensions::SliceRow(Named(2, 3), 2);
  auto cells = Extensions::ToEnumerable(Named(1, 2));
  EXPECT_EQ(row.ToList(), (Cells{"02", "12"}));
  EXPECT_EQ(cells.ToList(), (Cells{"00", "01"}));
  const auto grid = Named(1, 1);
  EXPECT_EQ(Extensions::ToEnumerable(grid).ToList(), Cells{"00"});  // the cells, not the grid as one item
}

TEST(GridCopies, resize_keeps_the_overlap_and_copies_are_new_grids) {
  auto grid = Named(2, 2);
  // Going from 2 by 2 to 3 by 1 keeps (0, 0) and (1, 0), drops the row y = 1 and leaves the new
  // column with default values.
  auto resized = Extensions::CreateResizedArrayAndCopyElements(grid, 3, 1);
  EXPECT_EQ(resized.width(), 3);
  EXPECT_EQ(resized.height(), 1);
  EXPECT_EQ(resized(0, 0), "00");
  EXPECT_EQ(resized(1, 0), "10");
  EXPECT_EQ(resized(2, 0), "");
  EXPECT_THROW(Extensions::CreateResizedArrayAndCopyElements(grid, -1, 1), engine::OverflowException);
  auto copy = Extensions::Copy(grid);
  copy(0, 0) = "new";
  EXPECT_EQ(grid(0, 0), "00");
  EXPECT_EQ(Extensions::Clear(grid)(1, 1), "");
}

TEST(GridPrint, top_row_first_with_x_for_empty_cells) {
  Array2D<std::shared_ptr<int>> grid(2, 2);
  // y points upward, so (0, 1) is the top left cell and is printed first.
  grid(0, 1) = std::make_shared<int>(3);
  EXPECT_EQ(Extensions::PrettyPrint(grid), "3 | x\nx | x");
  Array2D<bool> flags(2, 1);
  flags(1, 0) = true;
  // A false flag prints as False, not as x: a bool cell is never empty.
  EXPECT_EQ(Extensions::PrettyPrint(flags), "False | True");
}

}  // namespace
