/*
 * Registers two small enums with the enum table macros and checks what the lookup functions make
 * of them: names, parsing, ordering, wire names and flags text. Values outside the declared
 * members are cast in to pin down the fallback results.
 */
#include "engine/runtime/enum_table.h"

#include <gtest/gtest.h>

namespace {
// None is negative and declared first, so declaration order and value order differ.
enum class Colour : int { None = -1, Random = 0, Red = 1, Green = 2, DeepBlue = 3 };
// ReadWrite equals Read | Write, which lets the flags test see whether a combined member wins over
// its parts.
enum class Access : int { Nothing = 0, Read = 1, Write = 2, Execute = 4, ReadWrite = 3 };
}  // namespace

// Green alone gets an explicit wire name; the other members fall back to their lower-cased names.
GAME_ENUM(Colour, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Random), GAME_ENUM_VALUE(Red),
          GAME_ENUM_WIRE(Green, "verde"), GAME_ENUM_VALUE(DeepBlue))
GAME_FLAGS_ENUM(Access, GAME_ENUM_VALUE(Nothing), GAME_ENUM_VALUE(Read), GAME_ENUM_VALUE(Write),
                GAME_ENUM_VALUE(Execute), GAME_ENUM_VALUE(ReadWrite))

namespace engine {
namespace {

TEST(EnumTable, names_and_parsing_follow_the_declaration) {
  EXPECT_EQ(EnumName(Colour::DeepBlue), "DeepBlue");
  EXPECT_EQ(EnumName(static_cast<Colour>(42)), "");
  EXPECT_EQ(EnumToString(static_cast<Colour>(42)), "42");
  EXPECT_EQ(EnumToString(Colour::None), "None");
  EXPECT_EQ(TryParseEnum<Colour>("Red"), Colour::Red);
  EXPECT_EQ(TryParseEnum<Colour>("red"), std::nullopt);
  EXPECT_EQ(TryParseEnum<Colour>("red", true), Colour::Red);
  // Surrounding blanks are not trimmed, so the trailing space makes the name unknown.
  EXPECT_EQ(TryParseEnum<Colour>("Red "), std::nullopt);
  EXPECT_EQ(ParseEnum<Colour>("Green"), Colour::Green);
  try {
    ParseEnum<Colour>("Pink");
    // Reached only when ParseEnum returns without throwing.
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Requested value 'Pink' was not found.");
  }
  EXPECT_TRUE(IsDefined(Colour::Random));
  EXPECT_FALSE(IsDefined(static_cast<Colour>(7)));
}

TEST(EnumTable, values_come_in_declaration_and_in_platform_value_order) {
  EXPECT_EQ(EnumValues<Colour>(),
            (std::vector<Colour>{Colour::None, Colour::Random, Colour::Red, Colour::Green, Colour::DeepBlue}));
  // The platform orders by the unsigned bits, so -1 comes last.
  EXPECT_EQ(EnumValuesInValueOrder<Colour>(),
            (std::vector<Colour>{Colour::Random, Colour::Red, Colour::Green, Colour::DeepBlue, Colour::None}));
}

TEST(EnumTable, wire_names_default_to_lower_case_with_overrides) {
  EXPECT_EQ(EnumWireName(Colour::DeepBlue), "deepblue");
  EXPECT_EQ(EnumWireName(Colour::Green), "verde");
  EXPECT_TRUE(HasExplicitWireName(Colour::Green));
  EXPECT_FALSE(HasExplicitWireName(Colour::Red));
  EXPECT_EQ(EnumWireName(static_cast<Colour>(9)), "");
  EXPECT_EQ(EnumFromWireName<Colour>("verde"), Colour::Green);
  // An override replaces the wire name, so the member's own name no longer finds it.
  EXPECT_EQ(EnumFromWireName<Colour>("Green"), std::nullopt);
  EXPECT_EQ(EnumFromWireName<Colour>("none"), Colour::None);
}

TEST(EnumTable, flags_values_are_written_as_their_members) {
  EXPECT_TRUE(IsFlagsEnum<Access>());
  EXPECT_FALSE(IsFlagsEnum<Colour>());
  EXPECT_EQ(EnumToString(Access::ReadWrite), "ReadWrite");
  EXPECT_EQ(EnumToString(static_cast<Access>(5)), "Read, Execute");
  // 7 is 3 + 4: ReadWrite covers bits 1 and 2 as one member, leaving Execute for bit 4.
  EXPECT_EQ(EnumToString(static_cast<Access>(7)), "ReadWrite, Execute");
  // No member covers bit 8, so the number is written instead of a list of names.
  EXPECT_EQ(EnumToString(static_cast<Access>(8)), "8");
  EXPECT_EQ(EnumToString(Access::Nothing), "Nothing");
}

}  // namespace
}  // namespace engine
