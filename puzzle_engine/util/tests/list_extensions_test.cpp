/*
 * Pins down what the list, array and sequence helpers return, above all for empty, missing and
 * out-of-range input. The random helpers run on a fixture that seeds the shared generator and
 * repeats the expected draws on a twin with the same seed, so both the picked values and the
 * number of draws are checked. The other tests compare plain results. Many helpers answer with a
 * default value when nothing is found, while bad sizes and some bad indexes throw, and the tests
 * keep the two apart.
 */
#include "puzzle_engine/util/list_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/random.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/util/array_extensions.h"
#include "puzzle_engine/util/list_edits.h"
#include "puzzle_engine/util/sequence_extensions.h"

namespace {

using Ints = std::vector<int>;

// Seeds the shared generator and keeps a twin that makes the draws a test expects.
class SeededDraws : public ::testing::Test {
 protected:
  // Reseeding before each test puts the shared generator level with the twin, whatever earlier
  // tests drew from it.
  void SetUp() override { engine::Random::Shared().InitState(1234); }
  // Each call moves the twin on by one draw, so a test must repeat the helper's draws in the same
  // order and with the same bounds.
  int Expect(int n) { return twin.Range(0, n); }
  bool SameDrawsMade() const { return engine::Random::Shared() == twin; }
  engine::Random twin{1234};
};

// Three items take two draws: one over 3 swapped into slot 2, one over 2 swapped into slot 1. Slot
// 0 gets what is left, without a draw.
TEST_F(SeededDraws, shuffle_draws_over_count_down_to_two_settling_the_last_slot_first) {
  Ints list{10, 20, 30};
  ListExtensions::Shuffle(list);
  Ints want{10, 20, 30};
  int k = Expect(3);
  std::swap(want[k], want[2]);
  k = Expect(2);
  std::swap(want[k], want[1]);
  EXPECT_EQ(list, want);
  EXPECT_TRUE(SameDrawsMade());

  // The twin draws nothing for these two lists, so a needless draw over one or zero items would
  // break the comparison.
  Ints one{5};
  ListExtensions::Shuffle(one);
  Ints none;
  ListExtensions::Shuffle(none);
  EXPECT_TRUE(SameDrawsMade());
}

// With a predicate that accepts everything, the result is the first item of the shuffled copy, and
// the source keeps its order.
TEST_F(SeededDraws, find_random_always_shuffles_a_whole_copy) {
  Ints list{1, 2, 3, 4, 5};
  int found = ListExtensions::FindRandom(list, [](int) { return true; });
  Ints copy = list;
  for (int n = 5; n > 1; --n) std::swap(copy[Expect(n)], copy[n - 1]);
  EXPECT_EQ(found, copy[0]);
  EXPECT_TRUE(SameDrawsMade());
  EXPECT_EQ(list, (Ints{1, 2, 3, 4, 5}));

  Ints empty;
  EXPECT_EQ(ListExtensions::FindRandom(empty, [](int) { return true; }), 0);
  EXPECT_EQ(ListExtensions::FindRandom(list, [](int) { return false; }), 0);
  // A search without a match still costs the full shuffle, four draws for five items; the empty
  // list before it costs none.
  for (int n = 5; n > 1; --n) Expect(n);
  EXPECT_TRUE(SameDrawsMade());
}

TEST_F(SeededDraws, picks_make_one_draw_and_none_on_an_empty_list) {
  Ints list{7, 8, 9, 10};
  // The helper draws from the shared generator and Expect from the twin, so the order in which the
  // two arguments are evaluated does not matter.
  EXPECT_EQ(ListExtensions::PickRandom(list), list[Expect(4)]);
  EXPECT_EQ(Extensions::Random(list), list[Expect(4)]);
  int at = Expect(4);
  // Read before the pop, which takes this item out of the list.
  int want = list[at];
  EXPECT_EQ(ListExtensions::PopRandom(list), want);
  EXPECT_EQ(list.size(), 3u);
  Ints empty;
  EXPECT_EQ(ListExtensions::PickRandom(empty), 0);
  EXPECT_EQ(ListExtensions::PopRandom(empty), 0);
  EXPECT_EQ(Extensions::Random(empty), 0);
  EXPECT_TRUE(SameDrawsMade());
}

TEST(KeyedExtremes, the_earliest_item_wins_ties_and_nan_is_smallest) {
  struct Item {
    std::string name;
    int key;
  };
  std::vector<Item> items{{"a", 3}, {"b", 7}, {"c", 7}, {"d", 1}};
  auto key = [](const Item& i) { return i.key; };
  EXPECT_EQ(Extensions::MaxBy(items, key).name, "b");
  std::vector<Item> mins{{"a", 5}, {"b", 2}, {"c", 2}};
  EXPECT_EQ(Extensions::MinBy(mins, key).name, "b");
  EXPECT_EQ(Extensions::MaxIndex(Ints{1, 9, 9}), 1);
  EXPECT_EQ(Extensions::MaxIndex(Ints{}), -1);
  EXPECT_EQ(Extensions::MaxIndexBy(items, key), 1);
  // An empty list gives a default Item, whose name is empty.
  EXPECT_EQ(Extensions::MaxBy(std::vector<Item>{}, key).name, "");
  // NaN ranks below -5 here, so the maximum is at index 1 and the minimum is NaN.
  std::vector<float> floats{NAN, -5.f, NAN};
  EXPECT_EQ(Extensions::MaxIndex(floats), 1);
  EXPECT_TRUE(std::isnan(Extensions::MinBy(floats, [](float f) { return f; })));
}

TEST(KeyedExtremes, min_by_two_keys_asks_the_second_only_when_the_first_is_not_above) {
  struct Item {
    int k1, k2;
  };
  std::vector<Item> items{{2, 5}, {1, 9}, {1, 4}, {1, 4}, {3, 0}};
  std::vector<int> asked;
  auto best = Extensions::MinBy(
      items, [](const Item& i) { return i.k1; },
      [&](const Item& i) {
        // Packs both keys into one number, (1, 4) as 14, so the log shows which items were asked
        // and in what order.
        asked.push_back(i.k1 * 10 + i.k2);
        return i.k2;
      });
  // (1, 9) beats (2, 5) on the first key, then (1, 4) ties with it and wins on the second, 4
  // against 9.
  EXPECT_EQ(best.k1 * 10 + best.k2, 14);
  EXPECT_EQ(asked, (Ints{25, 19, 14, 14}));  // (3, 0) has a greater first key
}

TEST(SequenceQueries, indexes_sums_and_containment) {
  EXPECT_EQ(Extensions::FindIndex(Ints{4, 5, 6}, [](int v) { return v == 6; }), 2);
  EXPECT_EQ(Extensions::FindIndex(Ints{4, 5, 6}, [](int v) { return v > 9; }), -1);
  EXPECT_EQ(Extensions::SumBy(Ints{}, [](int v) { return v; }), 0);
  // The sum wraps around in 32 bits instead of saturating or throwing.
  EXPECT_EQ(Extensions::SumBy(Ints{INT32_MAX, 1}, [](int v) { return v; }), INT32_MIN);
  EXPECT_TRUE(Extensions::ContainsAll(Ints{1, 2, 3}, Ints{3, 1}));
  EXPECT_FALSE(Extensions::ContainsAll(Ints{1, 2, 3}, Ints{3, 4}));
  EXPECT_TRUE(Extensions::ContainsAll(Ints{1}, Ints{}));
  EXPECT_TRUE(Extensions::ContainsAny(Ints{1, 2, 3}, Ints{9, 2}));
  EXPECT_FALSE(Extensions::ContainsAny(Ints{1, 2, 3}, Ints{}));
  const Ints* missing = nullptr;
  EXPECT_TRUE(Extensions::AsEmptyIfNull(missing).empty());
  EXPECT_TRUE(Extensions::IsNullOrEmptyCollection(missing));
  Ints some{1};
  EXPECT_FALSE(Extensions::IsNullOrEmptyCollection(&some));
  int total = 0;
  Extensions::ForEach(Ints{1, 2, 3}, [&](int v) { total += v; });
  EXPECT_EQ(total, 6);
  EXPECT_EQ(Extensions::ToEnumerable(5).ToList(), Ints{5});
}

TEST(SequenceQueries, distinct_by_is_lazy_and_every_walk_starts_afresh) {
  Ints source{1, 11, 2, 21, 3};
  int keysAsked = 0;
  // The key is the last digit, so 11 and 21 share the key of 1 and are dropped.
  auto distinct = Extensions::DistinctBy(source, [&](int v) {
    ++keysAsked;
    return v % 10;
  });
  EXPECT_EQ(keysAsked, 0);
  EXPECT_EQ(distinct.ToList(), (Ints{1, 2, 3}));
  EXPECT_EQ(keysAsked, 5);
  source.push_back(4);  // read when walked
  // Had the seen keys survived the first walk, only 4 would come out here.
  EXPECT_EQ(distinct.ToList(), (Ints{1, 2, 3, 4}));
  EXPECT_EQ(Extensions::DistinctBy(Ints{5, 5}, [](int v) { return v; }).ToList(), Ints{5});
}

TEST(ListEdits, edits_counts_and_splits) {
  Ints target{9};
  EXPECT_EQ(Extensions::Set(target, Ints{1, 2}), (Ints{1, 2}));
  EXPECT_EQ(Extensions::SetEntriesToDefault(target), (Ints{0, 0}));
  Ints list{1, 2};
  EXPECT_EQ(Extensions::EnsureAmount(list, 4), (Ints{1, 2, 0, 0}));
  Ints five{1, 2, 3, 4, 5};
  EXPECT_EQ(Extensions::EnsureAmount(five, 3), (Ints{1, 2, 3}));
  // New pointer entries get an object each, neither null nor shared between slots.
  std::vector<std::shared_ptr<int>> objects;
  Extensions::EnsureAmount(objects, 2);
  EXPECT_TRUE(objects[0] && objects[1] && objects[0] != objects[1]);
  Extensions::Ensure(list, 2);
  Extensions::Ensure(list, 7);
  EXPECT_EQ(list, (Ints{1, 2, 0, 0, 7}));
  // The last run takes the remainder: five items in twos give 2, 2 and 1.
  auto runs = Extensions::Split(Ints{1, 2, 3, 4, 5}, 2);
  EXPECT_EQ(runs, (std::vector<Ints>{{1, 2}, {3, 4}, {5}}));
  EXPECT_TRUE(Extensions::Split(Ints{}, 2).empty());
  EXPECT_THROW(Extensions::Split(Ints{1}, 0), engine::ArgumentOutOfRangeException);
}

TEST(ListQueries, first_last_and_pops_give_the_default_when_nothing_is_there) {
  std::vector<IntVector2> cells{{1, 1}};
  EXPECT_EQ(ListExtensions::FirstOrDefault(cells, [](IntVector2 v) { return v.x > 5; }), IntVector2::zero);
  const std::vector<int>* missing = nullptr;
  EXPECT_EQ(ListExtensions::First(missing, [](int) { return true; }), 0);
  Ints list{1, 2, 3};
  // An index past the end gives the default and leaves the list alone, while a negative one
  // throws.
  EXPECT_EQ(ListExtensions::Pop(list, 3), 0);
  EXPECT_EQ(list, (Ints{1, 2, 3}));
  EXPECT_THROW(ListExtensions::Pop(list, -1), engine::IndexOutOfRangeException);
  EXPECT_EQ(ListExtensions::Pop(list, 1), 2);
  EXPECT_EQ(ListExtensions::PopFirst(list), 1);
  EXPECT_EQ(ListExtensions::PopLast(list), 3);
  EXPECT_EQ(ListExtensions::PopLast(list), 0);
  EXPECT_EQ(ListExtensions::Last(list), 0);
  Ints three{1, 2, 3};
  // Equal indexes and an index past the end both leave the list as it was.
  ListExtensions::SwitchPlaces(three, 1, 1);
  ListExtensions::SwitchPlaces(three, 0, 5);
  EXPECT_EQ(three, (Ints{1, 2, 3}));
  ListExtensions::SwitchPlaces(three, 0, 2);
  EXPECT_EQ(three, (Ints{3, 2, 1}));
  // Both 2 and 1 match, but only the earlier one is removed.
  EXPECT_TRUE(ListExtensions::RemoveFirst(three, [](int v) { return v < 3; }));
  EXPECT_EQ(three, (Ints{3, 1}));
  EXPECT_FALSE(ListExtensions::RemoveFirst(three, [](int v) { return v > 9; }));
}

TEST(ArrayHelpers, sub_arrays_resizes_and_swaps) {
  Ints abcd{1, 2, 3, 4};
  // The arguments are a start and a length, not an end index.
  EXPECT_EQ(ListExtensions::SubArray(abcd, 1, 3), (Ints{2, 3, 4}));
  EXPECT_EQ(ListExtensions::SubArray(abcd, 0, 2), (Ints{1, 2}));
  try {
    ListExtensions::SubArray(abcd, 2, 3);
    FAIL();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.Message(), "Sub array from '2' size '3' does not fit array of size '4'");
  }
  EXPECT_THROW(ListExtensions::SubArray(abcd, -1, 1), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(Extensions::CreateExpandedArray<int>(nullptr, 3, 7), (Ints{7, 7, 7}));
  EXPECT_EQ(Extensions::CreateExpandedArray(Ints{1}, 3, 7), (Ints{1, 7, 7}));
  EXPECT_THROW(Extensions::CreateExpandedArray(abcd, 2, 0), engine::ArgumentException);
  // The number here is how many items to drop from the end, whereas CreateExpandedArray takes the
  // final length. Dropping 4 of 3 overflows; a negative number is a bad argument.
  EXPECT_EQ(Extensions::CreateShrinkedArray(Ints{1, 2, 3}, 1), (Ints{1, 2}));
  EXPECT_THROW(Extensions::CreateShrinkedArray(Ints{1, 2, 3}, 4), engine::OverflowException);
  EXPECT_THROW(Extensions::CreateShrinkedArray(Ints{1, 2, 3}, -1), engine::ArgumentException);
  Ints swap{1, 2};
  EXPECT_EQ(Extensions::Switch(swap, 0, 1), (Ints{2, 1}));
  // Unlike SwitchPlaces, Switch throws on an index past the end, and the array stays unchanged.
  EXPECT_THROW(Extensions::Switch(swap, 0, 2), engine::IndexOutOfRangeException);
  EXPECT_EQ(swap, (Ints{2, 1}));
  EXPECT_EQ(Extensions::Clear(swap), (Ints{0, 0}));
  const Ints* none = nullptr;
  EXPECT_EQ(Extensions::ToArray(none, Ints{9}), Ints{9});
  EXPECT_EQ(Extensions::ToArray(&abcd, Ints{9}), abcd);
}

TEST(Paths, a_trailing_separator_is_ensured_once) {
  // An empty path gets the separator too.
  EXPECT_EQ(Extensions::EnsureTrailingDirectorySeparatorChar("", '/'), "/");
  EXPECT_EQ(Extensions::EnsureTrailingDirectorySeparatorChar("a/b/", '/'), "a/b/");
  EXPECT_EQ(Extensions::EnsureTrailingDirectorySeparatorChar("a/b", '/'), "a/b/");
}

}  // namespace
