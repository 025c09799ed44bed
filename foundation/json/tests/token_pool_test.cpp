#include <gtest/gtest.h>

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

// Blocks of every size class go back to the thread's lists and are handed out again; sizes
// past the pooled ones and sanitizer builds use the general heap and keep nothing.
TEST(TokenPool, freed_blocks_are_reused_by_size) {
  for (std::size_t size : {1u, 16u, 17u, 96u, 104u, 128u, 129u, 4096u}) {
    void* first = json_detail::AllocateToken(size);
    const std::size_t before = json_detail::FreeTokenBlocks(size);
    json_detail::FreeToken(first, size);
    const std::size_t after = json_detail::FreeTokenBlocks(size);
    void* second = json_detail::AllocateToken(size);
    if (size <= json_detail::kPooledTokenBytes && after == before + 1) {
      EXPECT_EQ(second, first) << size;
      EXPECT_EQ(json_detail::FreeTokenBlocks(size), before) << size;
    } else {
      EXPECT_EQ(after, before) << size;  // nothing kept
    }
    json_detail::FreeToken(second, size);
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
