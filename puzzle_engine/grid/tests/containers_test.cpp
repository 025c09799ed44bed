/*
 * Pins down the containers of the grid folder: the shared-cell matrix, the group with its
 * class-wide registry, the two pools and the array helper. Groups and pools keep state per element
 * type for the whole process, so counts and reuse order in these tests depend on which other code
 * uses the same type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/grid/array.h"
#include "puzzle_engine/grid/group.h"
#include "puzzle_engine/grid/matrix.h"
#include "puzzle_engine/grid/pool.h"

namespace {

TEST(Matrix, walks_x_major_and_entries_carry_their_cells) {
  Matrix<int> m(2, 3);
  // Each value encodes its cell, (1, 2) holding 12, so the walk order can be read from the values
  // alone.
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 3; ++y) m(x, y) = 10 * x + y;
  std::vector<int> values;
  for (int v : m) values.push_back(v);
  EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 10, 11, 12}));
  std::vector<std::string> cells;
  for (const auto& e : m.EntryAndIndex()) cells.push_back(e.index.ToString() + "=" + std::to_string(e.value));
  EXPECT_EQ(cells, (std::vector<std::string>{"(0,0)=0", "(0,1)=1", "(0,2)=2", "(1,0)=10", "(1,1)=11", "(1,2)=12"}));
}

TEST(Matrix, copies_share_cells_and_clear_reaches_every_copy) {
  Matrix<int> a(2, 2);
  Matrix<int> b = a;
  b[IntVector2(1, 0)] = 5;
  EXPECT_EQ(a(1, 0), 5);
  a.Clear();
  EXPECT_EQ(b(1, 0), 0);
  // The implicit conversion hands out the shared pointer itself; the next line compares addresses,
  // not cell contents.
  std::shared_ptr<Array2D<int>> shared = a;
  EXPECT_EQ(shared, b.entries);
}

TEST(Matrix, unset_and_out_of_range_access_fail) {
  Matrix<int> unset;
  EXPECT_FALSE(unset.isSet());
  EXPECT_THROW(unset(0, 0), engine::NullReferenceException);
  int walked = 0;
  // A walk over an unset matrix ends at once because its iterator holds no array. Adding 1 + v
  // would expose even a visited cell that held 0.
  for (int v : unset) walked += 1 + v;
  EXPECT_EQ(walked, 0);
  Matrix<int> m(2, 3);
  // With width 2 the last valid x is 1.
  EXPECT_THROW(m(2, 0), engine::IndexOutOfRangeException);
  EXPECT_THROW(m(0, -1), engine::IndexOutOfRangeException);
  EXPECT_THROW(Matrix<int>(-1, 2), engine::OverflowException);
  // Wrapping an existing array takes its size.
  Matrix<int> wrapped(std::make_shared<Array2D<int>>(4, 1));
  EXPECT_EQ(wrapped.size, IntVector2(4, 1));
}

TEST(Group, walks_last_to_first_and_tolerates_removing_what_it_yielded) {
  Group<std::string> g;
  for (const char* s : {"a", "b", "c"}) g.Add(s);
  std::string order;
  // Each item is removed while the loop still runs; going from the end, a removal does not shift
  // the items yet to come.
  for (const auto& item : g) {
    order += item;
    g.Remove(item);
  }
  EXPECT_EQ(order, "cba");
  EXPECT_EQ(g.Count(), 0);
}

TEST(Group, add_keeps_duplicates_ensure_does_not_and_remove_takes_one) {
  Group<int> g;
  g.Add(1);
  g.Add(1);
  // 1 is already present, so the count stays at 2.
  g.Ensure(1);
  EXPECT_EQ(g.Count(), 2);
  g.Ensure(2);
  // Takes one of the two 1s, turning {1, 1, 2} into {1, 2}.
  g.Remove(1);
  EXPECT_EQ(g.items, (std::vector<int>{1, 2}));
  EXPECT_EQ(g[1], 2);
  EXPECT_THROW(g[2], engine::IndexOutOfRangeException);
  EXPECT_THROW(g[-1], engine::IndexOutOfRangeException);
}

TEST(Group, class_wide_operations_reach_every_live_group) {
  // The registry counts below hold only while a and b are the sole live groups of double.
  Group<double> a, b;
  a.Add(1.0);
  a.Add(2.0);
  b.Add(1.0);
  b.Add(1.0);
  // One match goes from each group, so b, which held 1.0 twice, keeps one.
  Group<double>::RemoveFromAllGroups(1.0);
  EXPECT_EQ(a.items, (std::vector<double>{2.0}));
  EXPECT_EQ(b.items, (std::vector<double>{1.0}));
  Group<double>::ClearAll();
  EXPECT_EQ(a.Count() + b.Count(), 0);
  {
    Group<double> gone;
    // Construction alone registers a group, even an empty one; leaving the scope takes it out
    // again.
    EXPECT_EQ(Group<double>::groups().size(), 3u);
  }
  EXPECT_EQ(Group<double>::groups().size(), 2u);
}

// Counts its clears so that a repeated release can be told from a single one.
struct Record : IPoolable {
  int clears = 0;
  int payload = 0;
  void Clear() override {
    ++clears;
    payload = 0;
  }
};

TEST(Pool, reuses_the_last_released_object_after_clearing_it) {
  // Held to the end and never released, so its address cannot be reused by the last Create.
  auto fresh = Pooling::Pool<Record>::Create();
  auto x = Pooling::Pool<Record>::Create(), y = Pooling::Pool<Record>::Create();
  x->payload = 7;
  Pooling::Pool<Record>::Release(x);
  Pooling::Pool<Record>::Release(y);
  Pooling::Pool<Record>::Release(y);  // a second release is ignored
  EXPECT_EQ(x->clears, 1);
  EXPECT_EQ(x->payload, 0);
  EXPECT_EQ(y->clears, 1);
  // y was released last and comes back first, then x; the list is then empty and the third call
  // makes a new object.
  EXPECT_EQ(Pooling::Pool<Record>::Create(), y);
  EXPECT_EQ(Pooling::Pool<Record>::Create(), x);
  EXPECT_NE(Pooling::Pool<Record>::Create(), fresh);
}

TEST(ListPool, hands_back_the_released_list_empty) {
  auto list = Pooling::ListPool<int>::Create();
  list->assign({1, 2, 3});
  Pooling::ListPool<int>::Release(list);
  auto again = Pooling::ListPool<int>::Create();
  // Compares pointers: it is the same list, not merely an equal one.
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
}

TEST(Array, create_fills_and_the_shared_empty_array_stays_empty) {
  EXPECT_EQ(Array<char>::Create(3, 'v'), (std::vector<char>{'v', 'v', 'v'}));
  EXPECT_TRUE(Array<char>::Empty.empty());
  auto none = Array<char>::Create(0, 'v');
  EXPECT_TRUE(none.empty());
  // Growing the zero-length result must leave the shared empty array untouched.
  none.push_back('x');
  EXPECT_TRUE(Array<char>::Empty.empty()) << "a made array never aliases the shared empty one";
  EXPECT_THROW(Array<char>::Create(-1, 'v'), engine::OverflowException);
}

}  // namespace
