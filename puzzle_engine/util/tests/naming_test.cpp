/*
 * Checks the lookups between names and code: the constants of a class, members picked by pointer,
 * and enum values parsed from text. The types are listed through the GAME_ macros first, and the
 * lookups are compared with those lists. A member that is not listed raises an exception, while an
 * unknown enum name gives the caller's fallback.
 */
#include <gtest/gtest.h>

#include <string>

#include "puzzle_engine/util/enum_util.h"
#include "puzzle_engine/util/name_of.h"
#include "puzzle_engine/util/reflection_util.h"

namespace naming_test {

enum class Colour : int { None = -1, Random = 0, Red = 1, Green = 2 };

struct Codes {
  static constexpr const char* Gem = "o";
  static constexpr const char* Spawner = "s";
  // Not listed in GAME_CONSTANTS below, and so absent from the expected names.
  static inline const std::string notConstant = "x";
};
struct MoreCodes : Codes {
  static constexpr const char* Bomb = "b";
};
// Has no list of constants, for which the lookup gives an empty result.
struct Empty {};

struct Settings {
  int maxMoves = 0;
  float hintsDelay = 0;
  int Level = 0;
  int ID = 0;
  int unlisted = 0;
};

}  // namespace naming_test

using namespace naming_test;
GAME_ENUM(Colour, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Random), GAME_ENUM_VALUE(Red), GAME_ENUM_VALUE(Green))
GAME_CONSTANTS(Codes, GAME_CONSTANT(Codes, Gem), GAME_CONSTANT(Codes, Spawner))
GAME_CONSTANTS_WITH_BASE(MoreCodes, Codes, GAME_CONSTANT(MoreCodes, Bomb))
GAME_MEMBER_NAMES(Settings, GAME_MEMBER(Settings, maxMoves), GAME_MEMBER(Settings, hintsDelay),
                  GAME_MEMBER(Settings, Level), GAME_MEMBER(Settings, ID))

namespace {

TEST(ReflectionUtil, constants_in_declaration_order_with_inherited_ones_after) {
  EXPECT_EQ(ReflectionUtil::GetConstantsNames<Codes>(), (std::vector<std::string>{"Gem", "Spawner"}));
  EXPECT_EQ(ReflectionUtil::GetConstantsNames<MoreCodes>(), (std::vector<std::string>{"Bomb", "Gem", "Spawner"}));
  EXPECT_TRUE(ReflectionUtil::GetConstantsNames<Empty>().empty());
  std::string values;
  // any_cast needs the exact stored type, so the values must be held as const char* and not as
  // std::string.
  for (const auto& v : ReflectionUtil::GetConstantsValues<Codes>()) values += std::any_cast<const char*>(v);
  EXPECT_EQ(values, "os");
}

TEST(NameOf, member_names_with_and_without_spaces) {
  EXPECT_EQ(NameOf<Settings>::Property(&Settings::hintsDelay, false), "hintsDelay");
  // A space goes before each capital except a leading one, which is why Level stays whole and ID
  // becomes "I D".
  EXPECT_EQ(NameOf<Settings>::Property(&Settings::hintsDelay, true), "hints Delay");
  EXPECT_EQ(NameOf<Settings>::Property(&Settings::maxMoves, true), "max Moves");
  EXPECT_EQ(NameOf<Settings>::Property(&Settings::Level, true), "Level");
  EXPECT_EQ(NameOf<Settings>::Property(&Settings::ID, true), "I D");
}

TEST(NameOf, anything_but_a_listed_member_fails) {
  // The plus turns each lambda into a plain function pointer, giving both the single type the
  // braced list needs.
  for (auto attempt : {+[] { NameOf<Settings>::Property([](const Settings& s) { return s.maxMoves + 1; }, false); },
                       +[] { NameOf<Settings>::Property(&Settings::unlisted, false); }}) {
    try {
      attempt();
      FAIL();
    } catch (const engine::ArgumentException& e) {
      EXPECT_EQ(e.Message(), "'expression' should be a member expression");
    }
  }
}

TEST(EnumUtil, only_an_exact_name_parses) {
  EXPECT_EQ(EnumUtil::Parse<Colour>("Red", Colour::None, false), Colour::Red);
  EXPECT_EQ(EnumUtil::Parse<Colour>("red", Colour::None, false), Colour::None);
  EXPECT_EQ(EnumUtil::Parse<Colour>("red", Colour::Green, true), Colour::Green);
  // Digits are not read as the underlying value, although 1 is Red.
  EXPECT_EQ(EnumUtil::Parse<Colour>("1", Colour::None, false), Colour::None);
  // Missing text throws, unlike text that matches no name.
  EXPECT_THROW(EnumUtil::Parse<Colour>(std::nullopt, Colour::None, false), engine::ArgumentException);
}

}  // namespace
