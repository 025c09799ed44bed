#include "engine/platform/crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The textbook one-bit-at-a-time CRC the table version must equal.
std::uint32_t BitByBit(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

TEST(Crc32Test, known_values_every_length_and_any_split_agree_with_the_plain_definition) {
  EXPECT_EQ(engine::Crc32(Bytes("")), 0u);
  EXPECT_EQ(engine::Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(engine::Crc32(Bytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
  std::vector<std::uint8_t> data(67);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // Lengths around the eight-byte steps, and a sum continued from any split point.
  for (std::size_t length = 0; length <= data.size(); ++length) {
    const std::span<const std::uint8_t> whole(data.data(), length);
    ASSERT_EQ(engine::Crc32(whole), BitByBit(whole)) << length;
    for (std::size_t split = 0; split <= length; split += 5)
      ASSERT_EQ(engine::Crc32(whole.subspan(split), engine::Crc32(whole.first(split))), BitByBit(whole))
          << length << " split at " << split;
  }
}

}  // namespace
