/*
 * Pins the byte layout BinaryWriter produces and the way BinaryReader fails on bad input. A
 * plausible length that exceeds the bytes left ends in EndOfStreamException, a negative length or
 * a count that cannot fit in InvalidDataException, and an overlong length prefix in
 * FormatException.
 */
#include <gtest/gtest.h>

#include <limits>

#include "puzzle_engine/clock/binary_reader.h"
#include "puzzle_engine/clock/binary_writer.h"
#include "puzzle_engine/clock/stream_exceptions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BinaryStream, writes_little_endian_numbers_and_length_prefixed_strings) {
  BinaryWriter w;
  w.Write(std::int32_t{3});
  w.Write(std::int16_t{-2});
  w.Write(-3.4028235e38f);
  w.Write(1.0);
  w.Write(std::string_view("ab"));
  w.Write(std::string_view(std::string(200, 'x')));
  const Bytes& b = w.Data();
  // The length 200 takes two seven-bit groups, low group first: 200 = 72 + 128, so 72 with the
  // continuation bit set is 0xC8, and 0x01 follows.
  const Bytes head = {3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 2, 'a', 'b',
                      0xC8, 0x01};
  ASSERT_EQ(b.size(), head.size() + 200);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(head.size())), head);

  BinaryReader r(b);
  EXPECT_EQ(r.ReadInt32(), 3);
  EXPECT_EQ(r.ReadInt16(), -2);
  // The decimal literal rounds to exactly the lowest float, so a value written from it can be
  // recognised by plain equality after reading.
  EXPECT_EQ(r.ReadSingle(), std::numeric_limits<float>::lowest());
  EXPECT_EQ(r.ReadDouble(), 1.0);
  EXPECT_EQ(r.ReadString(), "ab");
  EXPECT_EQ(r.ReadString(), std::string(200, 'x'));
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(BinaryStream, reads_that_need_more_bytes_than_remain_fail_without_reading) {
  struct Case {
    const char* name;
    Bytes bytes;
    void (*read)(BinaryReader&);
  };
  // The third case's length decodes to 2147483647, still a positive int32, but only one byte
  // follows it; the last case claims 5 bytes and holds 1.
  const Case cases[] = {
      {"int32", {1, 2, 3}, [](BinaryReader& r) { r.ReadInt32(); }},
      {"double", {1, 2, 3, 4, 5, 6, 7}, [](BinaryReader& r) { r.ReadDouble(); }},
      {"string longer than the stream", {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}, [](BinaryReader& r) { r.ReadString(); }},
      {"unfinished length", {0x80, 0x80}, [](BinaryReader& r) { r.ReadString(); }},
      {"byte block", {5, 0, 0, 0, 1}, [](BinaryReader& r) { r.ReadBytes(r.ReadInt32()); }},
  };
  for (const auto& c : cases) {
    BinaryReader r(c.bytes);
    EXPECT_THROW(c.read(r), EndOfStreamException) << c.name;
  }
}

TEST(BinaryStream, impossible_lengths_and_counts_are_invalid_data) {
  {
    BinaryReader r({0xFF, 0xFF, 0xFF, 0xFF, 0x0F});  // -1 as a length
    EXPECT_THROW(r.ReadString(), InvalidDataException);
  }
  {
    BinaryReader r({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});  // six length groups
    // Five groups of seven bits already cover 32 bits, so a sixth cannot belong to a length.
    EXPECT_THROW(r.ReadString(), engine::FormatException);
  }
  {
    BinaryReader r({0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(r.ReadBytes(r.ReadInt32()), InvalidDataException);
  }
  {
    // A count of a million records, each needing 10 bytes, in a 14-byte stream.
    BinaryReader r({0x40, 0x42, 0x0F, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Ten bytes follow the count, room for a single record.
    EXPECT_THROW(r.ReadCount(10), InvalidDataException);
  }
  {
    BinaryReader r({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // One 10-byte record exactly fills what remains, so the boundary itself is accepted.
    EXPECT_EQ(r.ReadCount(10), 1);
  }
}

}  // namespace
