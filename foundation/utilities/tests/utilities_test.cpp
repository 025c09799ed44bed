/*
 * Tests the small helpers for numbers, dictionaries, collections, enums and digests, mostly by
 * calling them with fixed inputs. The enum tests need types with known registrations, so three
 * enums and one plain struct are declared first and entered in the engine's tables at global
 * scope. Each enum is registered differently, and that difference decides which calls succeed and
 * which throw.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "foundation/utilities/crypto_utils.h"
#include "foundation/utilities/dictionary_extensions.h"
#include "foundation/utilities/enum_utils.h"
#include "foundation/utilities/ienumerable_extensions.h"
#include "foundation/utilities/math_utils.h"

namespace utilities_test {
enum class LifeRequestKind : int { Unknown = 0, Ask = 1, Send = 2 };
// First is registered without a wire name and Second with one, which the failure test below
// depends on.
enum class PartlyNamed : int { First = 1, Second = 2 };
// The values are single bits, so they can be combined: 5 is Plasma and Gold together.
enum class Diamonds : int { None = 0, Plasma = 1, Laser = 2, Gold = 4 };
struct NotAnEnum {};
}  // namespace utilities_test

// The registrations differ on purpose of the tests: wire names throughout, wire names in part, and
// a flags enum. The type names given last are the ones the error messages quote.
GAME_ENUM(utilities_test::LifeRequestKind, GAME_ENUM_WIRE(Unknown, "unknown"), GAME_ENUM_WIRE(Ask, "ask_life"),
          GAME_ENUM_WIRE(Send, "send_life"))
GAME_ENUM(utilities_test::PartlyNamed, GAME_ENUM_VALUE(First), GAME_ENUM_WIRE(Second, "second"))
GAME_FLAGS_ENUM(utilities_test::Diamonds, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Plasma), GAME_ENUM_VALUE(Laser),
                GAME_ENUM_VALUE(Gold))
GAME_TYPE_NAME(utilities_test::LifeRequestKind, "Game.Social.LifeRequestKind")
GAME_TYPE_NAME(utilities_test::Diamonds, "Game.Specials.Diamonds")
GAME_TYPE_NAME(utilities_test::NotAnEnum, "Game.Tests.NotAnEnum")

namespace {

using namespace utilities_test;

TEST(MathUtils, round_off_rounds_halves_to_the_even_multiple) {
  struct Case {
    int i, interval, expected;
  };
  // 25 / 10 = 2.5 goes to the even 2 and gives 20, while 35 / 10 = 3.5 goes to 4 and gives 40. 7 /
  // 5 = 1.4 is no half and gives 5. The last case has interval 0, which yields 0 instead of
  // dividing.
  for (auto c : {Case{25, 10, 20}, Case{35, 10, 40}, Case{-25, 10, -20}, Case{-35, 10, -40}, Case{14, 10, 10},
                 Case{15, 10, 20}, Case{7, 5, 5}, Case{0, 3, 0}, Case{5, 0, 0}})
    EXPECT_EQ(MathUtils::RoundOff(c.i, c.interval), c.expected) << c.i << " by " << c.interval;
}

TEST(MathUtils, circular_modulus_is_never_negative_for_a_positive_divisor) {
  // -1 % 4 is -1 in C++; adding 4 gives 3, which the second modulus leaves alone.
  EXPECT_EQ(MathUtils::CircularModulus(-1, 4), 3);
  // Here the second modulus matters: -8 % 4 is 0, adding 4 gives 4, and only the last step brings
  // it back to 0.
  EXPECT_EQ(MathUtils::CircularModulus(-8, 4), 0);
  EXPECT_EQ(MathUtils::CircularModulus(9, 4), 1);
  // The remainder is -1, and adding the modulus gives 2147483646.
  EXPECT_EQ(MathUtils::CircularModulus(INT32_MIN, 2147483647), 2147483646);
  for (std::int32_t n : {0, -1, -4, INT32_MIN})
    EXPECT_THROW(MathUtils::CircularModulus(3, n), engine::ArgumentOutOfRangeException) << n;
  EXPECT_EQ(MathUtils::Clamp(5, 0, 3), 3);
  EXPECT_EQ(MathUtils::Clamp(-1, 0, 3), 0);
  EXPECT_EQ(MathUtils::Clamp(2.5, 0.0, 3.0), 2.5);
}

TEST(DictionaryExtensions, a_missing_key_counts_as_zero) {
  std::map<std::string, int> counts;
  // The key is absent, so the first call stores 0 - 2 = -2 and the second raises it to 3.
  DictionaryExtensions::AddDeltaFromZero(counts, std::string("lives"), -2);
  DictionaryExtensions::AddDeltaFromZero(counts, std::string("lives"), 5);
  EXPECT_EQ(counts.at("lives"), 3);
}

TEST(IEnumerableExtensions, none_and_empty_collections_are_null_or_empty) {
  std::vector<int> empty, one{1};
  // The cast gives the template a container type to deduce, which a bare nullptr cannot.
  EXPECT_TRUE(IEnumerableExtensions::IsNullOrEmptyCollection(static_cast<std::vector<int>*>(nullptr)));
  EXPECT_TRUE(IEnumerableExtensions::IsNullOrEmptyCollection(&empty));
  EXPECT_FALSE(IEnumerableExtensions::IsNullOrEmptyCollection(&one));
  // Goes through the shared_ptr overload, which hands its null pointer to the raw one.
  EXPECT_TRUE(IEnumerableExtensions::IsNullOrEmptyEnumerable(std::shared_ptr<std::vector<int>>()));
  EXPECT_FALSE(IEnumerableExtensions::IsNullOrEmptyEnumerable(&one));
}

TEST(EnumUtils, wire_names_map_both_ways) {
  EXPECT_EQ(EnumUtils::ToEnumString(LifeRequestKind::Ask), "ask_life");
  EXPECT_EQ(EnumUtils::ToEnum<LifeRequestKind>("send_life"), LifeRequestKind::Send);
  // "Send" is the member's name, not its wire name, so it is as unknown as any other text and
  // falls back to Unknown.
  EXPECT_EQ(EnumUtils::ToEnum<LifeRequestKind>("Send"), LifeRequestKind::Unknown);
  EXPECT_EQ(EnumUtils::ToEnum<LifeRequestKind>("nothing"), LifeRequestKind::Unknown);
}

TEST(EnumUtils, members_without_a_wire_name_fail) {
  // A missing wire name is an error; the member's own name does not step in.
  EXPECT_THROW(EnumUtils::ToEnumString(PartlyNamed::First), engine::InvalidOperationException);
  // The unnamed member comes first in value order, so no lookup gets past it.
  EXPECT_THROW(EnumUtils::ToEnum<PartlyNamed>("second"), engine::InvalidOperationException);
}

TEST(EnumUtils, flag_tests_require_a_flags_enum) {
  // 5 is 4 + 1 and so contains Gold (4); in the next check Plasma (1) and Laser (2) share no bit.
  EXPECT_TRUE(EnumUtils::IsFlagSet(static_cast<Diamonds>(5), Diamonds::Gold));
  EXPECT_FALSE(EnumUtils::IsFlagSet(Diamonds::Plasma, Diamonds::Laser));
  try {
    // This enum is not registered as flags, so the call must throw. ADD_FAILURE is reached only if
    // it does not.
    EnumUtils::IsFlagSet(LifeRequestKind::Ask, LifeRequestKind::Ask);
    ADD_FAILURE();
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Type 'Game.Social.LifeRequestKind' doesn't have the 'Flags' attribute");
  }
  try {
    // The struct passes compilation and is rejected at run time, with its registered type name in
    // the message.
    EnumUtils::CheckIsEnum<NotAnEnum>(false);
    ADD_FAILURE();
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Type 'Game.Tests.NotAnEnum' is not an enum");
  }
}

TEST(EnumUtils, parsing_names_ignores_case_and_gives_zero_on_failure) {
  // Starts at a value that neither outcome produces, so a parse that left it untouched would be
  // noticed.
  LifeRequestKind kind = LifeRequestKind::Send;
  EXPECT_TRUE(EnumUtils::TryParseEnum("ask", kind));
  EXPECT_EQ(kind, LifeRequestKind::Ask);
  EXPECT_FALSE(EnumUtils::TryParseEnum("", kind));
  // A failed parse overwrites the earlier Ask with the zero value.
  EXPECT_EQ(kind, LifeRequestKind::Unknown);
  // Parsing goes by member names, so a wire name fails here, the reverse of ToEnum.
  EXPECT_FALSE(EnumUtils::TryParseEnum("ask_life", kind));
  EXPECT_EQ(EnumUtils::GetValues<Diamonds>(),
            (std::vector<Diamonds>{Diamonds::None, Diamonds::Plasma, Diamonds::Laser, Diamonds::Gold}));
}

TEST(CryptoUtils, digests_are_lowercase_hex_and_checked_exactly) {
  const std::uint8_t bytes[] = {0x0F, 0xA0};
  // Each byte takes two digits, so the leading zero of 0x0F is kept.
  EXPECT_EQ(CryptoUtils::HashToString(bytes), "0fa0");
  EXPECT_EQ(CryptoUtils::HashToString({}), "");
  EXPECT_EQ(CryptoUtils::GetMD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CryptoUtils::GetMD5String(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CryptoUtils::GetMD5Chars("abc").size(), static_cast<std::size_t>(CryptoUtils::MD5HashLength));
  EXPECT_TRUE(CryptoUtils::VerifyMd5Hash("abc", "900150983cd24fb0d6963f7d28e17f72"));
  // The same digest in capitals is refused, because the comparison is case-sensitive.
  EXPECT_FALSE(CryptoUtils::VerifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
}

TEST(CryptoUtils, hex_digits_convert_both_ways) {
  EXPECT_EQ(CryptoUtils::HexCharToHexInt('7'), 7);
  // Digits are read in either case, but written in lower case only, as 12 becoming 'c' shows.
  EXPECT_EQ(CryptoUtils::HexCharToHexInt('b'), 11);
  EXPECT_EQ(CryptoUtils::HexCharToHexInt('F'), 15);
  // 'g' is just past the last hex letter, and -1 cannot be mistaken for a digit's value.
  EXPECT_EQ(CryptoUtils::HexCharToHexInt('g'), -1);
  EXPECT_EQ(CryptoUtils::HexIntToHexChar(9), '9');
  EXPECT_EQ(CryptoUtils::HexIntToHexChar(12), 'c');
}

}  // namespace
