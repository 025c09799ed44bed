#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/json/s_object.h"
#include "foundation/json/token_pool.h"
#include "foundation/json_stream/json_text_reader.h"

namespace {

std::unique_ptr<SToken> Load(std::string_view text) {
  JsonTextReader reader(text);
  return SToken::ReadFrom(reader);
}

std::string Members(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i)
    text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"name\":\"gem " + std::to_string(i) +
            "\",\"pos\":{\"x\":" + std::to_string(i % 7) + ".5,\"y\":" + std::to_string(i % 11) + "}}";
  return text + "]";
}

// Blocks of a size are handed out one after another from the thread's current slab; sizes
// past the pooled ones and sanitizer builds use the general heap.
TEST(TokenPool, blocks_of_a_size_follow_each_other) {
  for (std::size_t size : {1u, 16u, 17u, 96u, 104u, 128u, 129u, 4096u}) {
    const bool pooled = json_detail::TokenPoolActive() && size <= json_detail::kPooledTokenBytes;
    void* first = json_detail::AllocateToken(size);
    if (json_detail::FreeTokenBlocks(size) == 0) {  // the slab just ran out
      json_detail::FreeToken(first, size);
      first = json_detail::AllocateToken(size);
    }
    const std::size_t left = json_detail::FreeTokenBlocks(size);
    void* second = json_detail::AllocateToken(size);
    const std::size_t block = (size + 15) / 16 * 16;
    if (pooled) {
      EXPECT_EQ(static_cast<char*>(second) - static_cast<char*>(first), static_cast<std::ptrdiff_t>(block)) << size;
      EXPECT_EQ(json_detail::FreeTokenBlocks(size), left - 1) << size;
    } else {
      EXPECT_EQ(left, 0u) << size;
    }
    json_detail::FreeToken(first, size);
    json_detail::FreeToken(second, size);
  }
}

// Trees made and destroyed again and again reuse their 64 KB slabs: the first members of
// the trees lie in a few slabs, not in new memory every time.
TEST(TokenPool, a_destroyed_tree_frees_its_slabs_for_the_next) {
  const std::string text = Members(300);
  std::set<std::uintptr_t> places;
  for (int round = 0; round < 42; ++round) {
    auto tree = Load(text);
    const auto at = reinterpret_cast<std::uintptr_t>(static_cast<SArray&>(*tree).GetItem(0));
    if (round >= 2) places.insert(at / (64 * 1024));
  }
  if (json_detail::TokenPoolActive()) {
    EXPECT_LE(places.size(), 12u);  // 40 without reuse
  }
}

// A tree made on one thread and destroyed on another (which then ends), then trees made
// again on both: every token is whole, whichever thread's lists its block passed through.
TEST(TokenPool, trees_cross_threads_and_outlive_the_threads_that_freed_them) {
  const std::string text = Members(2000);
  auto made = Load(text);
  std::unique_ptr<SToken> madeOnWorker;
  std::thread worker([&] {
    made.reset();                // freed here: the blocks join this thread's lists
    madeOnWorker = Load(text);   // and are used again here
  });
  worker.join();                 // the worker's free blocks are handed over
  auto again = Load(text);       // built from the handed-over blocks and new slabs
  ASSERT_NE(madeOnWorker, nullptr);
  EXPECT_EQ(madeOnWorker->ToString(Formatting::None), text);
  EXPECT_EQ(again->ToString(Formatting::None), text);
  madeOnWorker.reset();
  auto& last = static_cast<SObject&>(*static_cast<SArray&>(*again).GetItem(1999));
  EXPECT_EQ(last["name"]->AsString(), "gem 1999");
  EXPECT_EQ(static_cast<SObject&>(*last["pos"])["y"]->ToString(), "8");
}

}  // namespace
