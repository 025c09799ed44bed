/*
 * Checks parsing, text forms, comparison, hashing and loading of version numbers. Most cases work
 * on values alone; the loading test writes a real file under a temporary resource root and reads
 * it back through the same parser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "shell/utilities/version.h"

using Versioning::Version;

namespace {

TEST(Version, parses_three_numbers_and_refuses_anything_else) {
  Version v = Version::GetVersionFromString("1.2.3");
  EXPECT_EQ(v.major, 1);
  EXPECT_EQ(v.minor, 2);
  EXPECT_EQ(v.build, 3);
  // 1 * 100000 + 2 * 1000 + 3.
  EXPECT_EQ(v.VersionAsNumber(), 102003);
  for (const char* bad : {"1.2", "1.2.3.4", "", "a.b.c", "1.2.-3", " 1.2.3"}) {
    try {
      Version::GetVersionFromString(bad);
      // Reached only when the parser accepts a text that it must refuse.
      ADD_FAILURE() << bad;
    } catch (const engine::ArgumentException& e) {
      EXPECT_EQ(e.what(), std::string("Could not be parsed as version string: ") + bad);
    }
  }
}

TEST(Version, text_forms_pad_minor_and_build) {
  Version v(10, 3, 45);
  EXPECT_EQ(v.ToString(), "10.3.45");
  EXPECT_EQ(v.ToMajorMinorString(), "10.3.0");
  EXPECT_EQ(v.ToPaddedShortString(), "10.03");
  EXPECT_EQ(v.ToPaddedString(), "10.03.045");
  EXPECT_EQ(Version(2, 5, 7).ToPaddedString(), "2.05.007");
}

TEST(Version, equality_compares_numbers_while_equals_compares_parts) {
  // Both come to 101000 as numbers: 100000 + 1000 for the first, 100000 + 1 * 1000 for the second.
  Version a(1, 0, 1000), b(1, 1, 0);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a.Equals(b));
  EXPECT_TRUE(a.Equals(Version(1, 0, 1000)));
  EXPECT_TRUE(Version(1, 2, 3).IsLowerThan(Version(1, 3, 0)));
  EXPECT_FALSE(Version(1, 3, 0).IsLowerThan(Version(1, 3, 0)));
}

TEST(Version, hash_wraps_in_32_bits) {
  // 397 ^ 2 is 399, times 397 is 158403, and ^ 3 gives 158400.
  EXPECT_EQ(Version(1, 2, 3).GetHashCode(), ((1 * 397) ^ 2) * 397 ^ 3);
  // Large parts overflow a signed int; the hash wraps instead.
  Version big(2000000000, 2000000000, 7);
  std::uint32_t expected = ((2000000000u * 397u) ^ 2000000000u) * 397u ^ 7u;
  EXPECT_EQ(big.GetHashCode(), static_cast<std::int32_t>(expected));
}

TEST(Version, load_reads_the_shipped_file_and_falls_back_to_zero) {
  engine::TestWorld world;
  // The process id keeps test runs that overlap from sharing a directory.
  auto root = std::filesystem::temp_directory_path() / ("version_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Settings");
  engine::Resources::SetRoot(root);
  EXPECT_TRUE(Version::Load().Equals(Version(0, 0, 0)));  // missing
  // The three texts cover a final line break, a failed pattern, and digits that match the pattern
  // but do not fit an int.
  for (auto [text, expected] : {std::pair{"4.12.301\n", Version(4, 12, 301)}, std::pair{"4.x", Version()},
                                std::pair{"99999999999.1.1", Version()}}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(root / "Settings" / "Version.txt") << text;
    EXPECT_TRUE(Version::Load().Equals(expected)) << text;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
