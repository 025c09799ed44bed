/*
 * Checks the hash's text form and the bundle format, both as written and as damaged. The format
 * tests start from bytes made by BundleWriter, cut or overwrite them, and expect BundleIndex::Read
 * to refuse each damaged form with the format error. The writer refuses some faults itself, so
 * those are patched into finished bytes.
 */
#include "engine/bundles/bundle_format.h"

#include <gtest/gtest.h>

#include "engine/bundles/hash128.h"
#include "engine/bundles/tests/bundle_test_support.h"

namespace engine {
namespace {

TEST(Hash128, text_form_round_trips_and_the_zero_hash_or_bad_text_is_invalid) {
  auto hash = Hash128::Parse("0123456789ABCDEFfedcba9876543210");
  EXPECT_TRUE(hash.isValid());
  EXPECT_EQ(hash.ToString(), "0123456789abcdeffedcba9876543210");
  EXPECT_EQ(Hash128::Parse(hash.ToString()), hash);
  // In order: no digits, 32 zeros, 31 digits, 33 digits, and 32 characters ending in one that is
  // no digit. The zeros parse correctly, but their value is the invalid hash itself.
  for (const char* bad : {"", "00000000000000000000000000000000", "0123456789abcdeffedcba987654321",
                          "0123456789abcdeffedcba98765432100", "0123456789abcdeffedcba987654321g"})
    EXPECT_FALSE(Hash128::Parse(bad).isValid()) << bad;
  EXPECT_EQ(Hash128::Compute({}).ToString(), "d41d8cd98f00b204e9800998ecf8427e");  // MD5 of nothing
}

TEST(BundleFormat, written_entries_read_back_in_order_with_their_bytes) {
  auto bytes = SmallBundle("ui");
  EXPECT_EQ(SmallBundle("ui"), bytes) << "the same input gives the same bytes";
  auto index = BundleIndex::Read(bytes);
  EXPECT_EQ(index.bundleName, "ui");
  // The positions used below follow the order in which SmallBundle adds its entries: 2 is the
  // sound and 4 the scene.
  ASSERT_EQ(index.entries.size(), 5u);
  EXPECT_EQ(index.entries[0].name, "Settings/Core.json");
  EXPECT_EQ(index.entries[2].type, BundleEntryType::Audio);
  EXPECT_EQ(index.entries[4].type, BundleEntryType::Scene);
  auto text = index.Bytes(bytes, index.entries[0]);
  EXPECT_EQ(std::string(text.begin(), text.end()), R"({"lives":5})");
}

TEST(BundleFormat, every_truncation_is_refused_with_the_format_error) {
  auto bytes = SmallBundle();
  // The loop stops before the full size, so each cut lacks at least one byte, starting with empty
  // input.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(BundleIndex::Read(cut), BundleFormatException) << n;
  }
}

// Offsets into the small bundle's header: magic 0, version 8, count 12, name length 16.
TEST(BundleFormat, damaged_headers_and_indexes_are_refused) {
  auto good = SmallBundle("ui");
  const std::size_t firstEntry = 16 + 2 + 2;  // after the name "ui"
  // The first entry starts at 20; two length bytes and 18 name characters put its type at 40. The
  // eight-byte offset follows at 41 and the eight-byte size at 49.
  const std::size_t firstType = firstEntry + 2 + std::string("Settings/Core.json").size();
  struct Case {
    const char* what;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
  };
  // Numbers are little-endian, so {2, 0, 0, 0} is version 2. The last case guards against
  // wraparound: an offset plus a size of 2^64 - 1 wraps to the offset less one, which would look
  // as if it fitted.
  const Case cases[] = {
      {"magic", 0, {'X'}},
      {"version", 8, {2, 0, 0, 0}},
      {"count beyond the data", 12, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"empty bundle name", 16, {0, 0}},
      {"name length past the end", 16, {0xFF, 0xFF}},
      {"control character in a name", firstEntry + 2, {'\n'}},
      {"unknown type", firstType, {9}},
      {"offset outside", firstType + 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"size overflowing the offset", firstType + 9, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    // Each case patches a fresh copy, so a refusal comes from that one fault.
    auto bytes = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
    EXPECT_THROW(BundleIndex::Read(bytes), BundleFormatException) << c.what;
  }
}

TEST(BundleFormat, repeated_names_and_scenes_without_a_builder_are_refused) {
  BundleWriter writer("b");
  writer.AddText("a", "1");
  EXPECT_THROW(writer.AddText("a", "2"), ArgumentException);
  EXPECT_THROW(writer.AddText("bad\x01name", "2"), ArgumentException);

  // Hand-made: two entries with one name.
  BundleWriter one("b");
  // The writer refuses a repeated name, so two different names of equal length are written and one
  // is overwritten, which leaves the other positions valid.
  one.AddText("a", "1");
  one.AddText("c", "2");
  auto bytes = one.Write();
  auto second = std::search(bytes.begin() + 20, bytes.end(), std::begin("c"), std::begin("c") + 1);
  *second = 'a';
  EXPECT_THROW(BundleIndex::Read(bytes), BundleFormatException);

  BundleWriter scene("s");
  // An array cannot have zero elements, so it holds one and the span passes a length of zero.
  const std::uint8_t empty[] = {0};
  scene.Add("Scene", BundleEntryType::Scene, std::span<const std::uint8_t>(empty, 0));
  EXPECT_THROW(BundleIndex::Read(scene.Write()), BundleFormatException);
}

}  // namespace
}  // namespace engine
