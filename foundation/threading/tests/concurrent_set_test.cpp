/*
 * Checks the set's order, duplicates, removal and copying on one thread, then its snapshots while
 * a second thread adds.
 */
#include "foundation/threading/concurrent_set.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ConcurrentSet, keeps_each_element_once_in_insertion_order) {
  ConcurrentSet<std::string> set{"b", "a", "b"};
  set.Add("c");
  set.Add("a");
  EXPECT_EQ(set.Count(), 3u);
  EXPECT_TRUE(set.Contains("a"));
  EXPECT_TRUE(set.Remove("b"));
  EXPECT_FALSE(set.Remove("b"));
  EXPECT_EQ(set.Snapshot(), (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(set.IsReadOnly());

  std::vector<std::string> target(4);
  set.CopyTo(target, 1);
  EXPECT_EQ(target, (std::vector<std::string>{"", "a", "c", ""}));
  // Two elements starting at index 3 would need five slots, and the target has four.
  EXPECT_THROW(set.CopyTo(target, 3), engine::ArgumentException);
  set.Clear();
  EXPECT_EQ(set.Count(), 0u);
}

TEST(ConcurrentSet, an_enumeration_sees_the_elements_present_when_it_began) {
  ConcurrentSet<int> set(std::vector<int>{0, 1, 2});
  constexpr int total = 20000;
  std::thread writer([&] {
    for (int i = 3; i < total; ++i) set.Add(i);
  });
  // The writer adds in order, so every snapshot must be a whole prefix 0..k-1, and a
  // snapshot never changes while it is walked.
  std::size_t previous = 0;
  bool consistent = true;
  // Ends once a snapshot holds all 20000 elements; successive snapshots may repeat a size but must
  // not shrink.
  while (previous < static_cast<std::size_t>(total)) {
    auto enumeration = set.GetEnumerator();
    std::size_t k = 0;
    // k is both the expected value and the running count: a snapshot of 0, 1, 2 passes and leaves
    // k at 3.
    for (int v : enumeration) consistent &= (v == static_cast<int>(k++));
    consistent &= k >= previous;
    previous = k;
  }
  writer.join();
  EXPECT_TRUE(consistent);
  EXPECT_EQ(set.Count(), static_cast<std::size_t>(total));
}

}  // namespace
