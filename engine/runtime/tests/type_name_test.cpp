/*
 * Checks that registered type names come back whole or cut to their last part.
 */
#include "engine/runtime/type_name.h"

#include <gtest/gtest.h>

namespace game_test {
struct Sample {};
}  // namespace game_test
GAME_TYPE_NAME(game_test::Sample, "Game.Tests.Sample")

namespace engine {
namespace {

TEST(TypeName, full_and_short_names_come_from_the_registration) {
  EXPECT_EQ(FullTypeName<int>(), "System.Int32");
  EXPECT_EQ(ShortTypeName<std::string>(), "String");
  EXPECT_EQ(FullTypeName<game_test::Sample>(), "Game.Tests.Sample");
  EXPECT_EQ(ShortTypeName<game_test::Sample>(), "Sample");
  // The dot inside the brackets must not count, so the search for the last dot stops at the
  // backtick.
  EXPECT_EQ(ShortTypeNameOf("System.Collections.Generic.List`1[System.Int32]"), "List`1[System.Int32]");
}

}  // namespace
}  // namespace engine
