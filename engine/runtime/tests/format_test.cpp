/*
 * Drives composite formatting end to end: Format parses the items, picks each argument's own way
 * of writing itself, applies the format after the colon and then pads to the width. Most tests are
 * tables of value, format and exact expected text, covering integers, doubles, floats, dates and
 * time spans. Malformed input must raise FormatException, in several cases with an exact message.
 * The small types at the top stand for the different ways an argument can supply its text.
 */
#include "engine/runtime/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/runtime/exceptions.h"

namespace {

// Has no ToString, so its stream operator is the sole source of its text.
struct Streamed {
  int id;
};
std::ostream& operator<<(std::ostream& os, const Streamed& s) { return os << "streamed#" << s.id; }

// Echoes the format it receives, which shows that the text after the colon arrives unchanged.
struct Formattable {
  std::string ToString(std::string_view f) const { return "fmt[" + std::string(f) + "]"; }
};

// Its ToString takes no format, so a format given in an item is ignored rather than rejected.
struct Plain {
  std::string ToString() const { return "plain"; }
};

enum class Suit : int { Hearts = 1, Spades = 2 };
// Deliberately left without a GAME_ENUM entry, so it has no names and is written as its number.
enum class Bare : int { A = 0 };

}  // namespace

GAME_ENUM(Suit, GAME_ENUM_VALUE(Hearts), GAME_ENUM_VALUE(Spades))

namespace engine {
namespace {

TEST(Format, composite_items_with_alignment_escapes_and_formats) {
  EXPECT_EQ(Format("{0} of {1}", 3, "five"), "3 of five");
  EXPECT_EQ(Format("{1}{0}{1}", 'a', std::string("b")), "bab");
  // The width is a minimum: a positive one pads on the left, a negative one on the right, and 1
  // does not cut 42 short.
  EXPECT_EQ(Format("{0,5}|{0,-5}|{0,1}", 42), "   42|42   |42");
  // Blanks around the alignment are allowed. The format runs first, giving "07", which is then
  // padded to four characters.
  EXPECT_EQ(Format("{0, -4 :D2}|", 7), "07  |");
  // Doubled braces are literals, read left to right: "{{" gives {, "{0}" gives 1 and "}}" gives }.
  EXPECT_EQ(Format("{{{0}}} }}{{", 1), "{1} }{");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("[{0}]", nullptr), "[]");
  EXPECT_EQ(Format("[{0}]", static_cast<const char*>(nullptr)), "[]");
  EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
  EXPECT_EQ(Format("{0:D2}{1:D2}{2:D2}{3:D2} {4}", 9, 5, 3, 1234 % 100, "tap"), "09050334 tap");
  EXPECT_EQ(Format("{0,3}", "\xC3\x9F"), "  \xC3\x9F");  // width counts characters, not bytes
}

TEST(Format, malformed_formats_fail_with_the_platform_messages) {
  const std::string bad = "Input string was not in a correct format.";
  const std::string index =
      "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
  // message is a reference, so bad and index must outlive the table.
  struct Case {
    const char* format;
    const std::string& message;
  };
  // A single argument is passed, so {1} is well formed but out of range, as is the huge
  // {12345678}. {-1} fails earlier, as a syntax error, because an index is digits only.
  const Case cases[] = {{"{0", bad},     {"{", bad},      {"}", bad},        {"a } b", bad},  {"{x}", bad},
                        {"{-1}", bad},   {"{0,}", bad},   {"{0,-}", bad},    {"{0:a{b}", bad}, {"{0 x}", bad},
                        {"{0:D2", bad},  {"{1}", index},  {"{0}{1}", index}, {"{12345678}", index}};
  for (const auto& c : cases) {
    try {
      Format(c.format, 1);
      ADD_FAILURE() << "no failure for " << c.format;
    } catch (const FormatException& e) {
      EXPECT_EQ(e.Message(), c.message) << c.format;
      EXPECT_EQ(e.TypeName(), "System.FormatException");
    }
  }
}

TEST(Format, integer_formats) {
  struct Case {
    std::int64_t value;
    const char* format;
    const char* expected;
  };
  // Integer ties round away from zero: 125 with E1 is 1.25E+002 and gives 1.3E+002. Each trailing
  // comma in "0,," divides by 1000, and semicolons separate the positive, negative and zero
  // sections. The currency literals are split after \xA4 because a hex escape would otherwise
  // swallow the following 5 as another digit.
  const Case cases[] = {
      {7, "D2", "07"},          {-5, "D2", "-05"},          {123, "d2", "123"},        {5, "00", "05"},
      {123, "00", "123"},       {1234567, "N0", "1,234,567"}, {-1234, "N2", "-1,234.00"}, {5, "F2", "5.00"},
      {255, "X", "FF"},         {255, "x4", "00ff"},        {-1, "X", "FFFFFFFF"},     {12345, "E2", "1.23E+004"},
      {125, "E1", "1.3E+002"},  {0, "E", "0.000000E+000"},  {1234567, "#,##0", "1,234,567"},
      {1234567, "0,,", "1"},    {-5, "0;(0);zero", "(5)"},  {0, "0;(0);zero", "zero"}, {5, "0;(0);zero", "5"},
      {42, "'#'0", "#42"},      {42, "\\#0", "#42"},        {3, "0%", "300%"},         {12345, "0.0E+00", "1.2E+04"},
      {0, "#", ""},             {-0, "0", "0"},             {100, "G2", "1E+02"},      {100, "G", "100"},
      {5, "C", "\xC2\xA4" "5.00"}, {-5, "C0", "(\xC2\xA4" "5)"}, {1, "P0", "100 %"},
  };
  // The cast to int matters: hexadecimal writes negatives in the argument's width, so -1 is eight
  // Fs here.
  for (const auto& c : cases)
    EXPECT_EQ(Format(std::string("{0:") + c.format + "}", static_cast<int>(c.value)), c.expected) << c.format;
  EXPECT_EQ(Format("{0:X}", static_cast<std::int8_t>(-1)), "FF");
  EXPECT_EQ(Format("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Format("{0:D}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  // unsigned char counts as a number, while a plain char is written as a character.
  EXPECT_EQ(Format("{0}", static_cast<unsigned char>(200)), "200");
}

TEST(Format, bad_standard_specifiers_fail) {
  // R is valid for doubles but not for integers, which is why the argument must be the integer 5.
  const char* formats[] = {"{0:Q}", "{0:R}", "{0:Z3}"};
  for (const char* f : formats) {
    try {
      Format(f, 5);
      ADD_FAILURE() << f;
    } catch (const FormatException& e) {
      EXPECT_EQ(e.Message(), "Format specifier was invalid.");
    }
  }
  // D and X are for integers; a floating-point argument is refused rather than converted.
  EXPECT_THROW(Format("{0:D2}", 1.5), FormatException);
  EXPECT_THROW(Format("{0:X}", 1.5f), FormatException);
}

TEST(Format, doubles_print_in_shortest_round_trip_form) {
  struct Case {
    double value;
    const char* expected;
  };
  // Shortest means just enough digits to read the same double back: 0.1 + 0.2 needs 17 to differ
  // from 0.3, while the smallest denormal needs one. The pairs 1e14/1e15 and 0.0001/0.00001 sit on
  // either side of the switch to exponent form.
  const Case cases[] = {
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100, "100"},
      {-60, "-60"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {1e20, "1E+20"},
      {123456789012345680.0, "1.2345678901234568E+17"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {0.0, "0"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {std::nan(""), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToInvariantString(c.value), c.expected);
    EXPECT_EQ(Format("{0}", c.value), c.expected);
    EXPECT_EQ(Format("{0:R}", c.value), c.expected);
  }
}

TEST(Format, floats_print_in_their_own_shortest_form) {
  struct Case {
    float value;
    const char* expected;
  };
  // 16777216 lies above 1E+07 yet stays plain, since its shortest form has eight significant
  // digits, one for each integer place; 1e7f has just one and goes to exponent form.
  const Case cases[] = {{0.1f, "0.1"},          {1.1f, "1.1"},           {1234567.0f, "1234567"},
                        {1e7f, "1E+07"},        {16777216.0f, "16777216"}, {3.4028235e38f, "3.4028235E+38"},
                        {-2.5f, "-2.5"},        {1e-5f, "1E-05"}};
  for (const auto& c : cases) EXPECT_EQ(ToInvariantString(c.value), c.expected);
}

TEST(Format, double_standard_and_custom_formats) {
  struct Case {
    double value;
    const char* format;
    const char* expected;
  };
  // 2.25 and 4.5 are exact in binary, so they are true ties and show custom formats rounding up to
  // 2.3 and 05. The long custom format sees 15 significant digits, so the trailing 4 of 0.1 + 0.2
  // disappears. A negative value rounded to zero keeps its sign.
  const Case cases[] = {
      {3.14159, "F2", "3.14"},        {3.14159, "F0", "3"},        {-1234.5, "N2", "-1,234.50"},
      {1234567.891, "N0", "1,234,568"}, {0.5, "N", "0.50"},        {-0.001, "F2", "-0.00"},
      {12345.678, "E2", "1.23E+004"}, {12345.678, "e", "1.234568e+004"}, {1234.5678, "G3", "1.23E+03"},
      {0.125, "P1", "12.5 %"},        {1e21, "F0", "1000000000000000000000"},
      {3.14159, "0.00", "3.14"},      {4.5, "00", "05"},           {2.0, "0.#", "2"},
      {2.25, "0.#", "2.3"},           {1234.5, "#,##0.0", "1,234.5"}, {0.0, "0.00", "0.00"},
      {-0.001, "0.00", "-0.00"},      {-5.5, "0.0;(0.0)", "(5.5)"}, {0.1 + 0.2, "0.000000000000000000", "0.300000000000000000"},
      {1e300, "G", "1E+300"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.format << " " << c.value;
  EXPECT_EQ(Format("{0:F3}", 2.5f), "2.500");
}

TEST(Format, date_patterns_are_invariant) {
  DateTime dt(2023, 12, 24, 18, 30, 5, 7, DateTimeKind::Utc);
  struct Case {
    const char* format;
    const char* expected;
  };
  // A lone letter is a standard format, so "d" is the whole short date, while "%d" forces the
  // custom meaning, day of month. FFF drops trailing zeros where fff keeps them, and an empty
  // format gives the default date and time.
  const Case cases[] = {
      {"dd.MM.yyyy HH.mm", "24.12.2023 18.30"},
      {"d/M/yy h:m:s tt", "24/12/23 6:30:5 PM"},
      {"yyyy-MM-dd'T'HH:mm:ss.fff", "2023-12-24T18:30:05.007"},
      {"ss.FFF", "05.007"},
      {"HH:mm:ss.FFF", "18:30:05.007"},
      {"dddd ddd MMMM MMM", "Sunday Sun December Dec"},
      {"hh t", "06 P"},
      {"%d", "24"},
      {"yyyyy", "02023"},
      {"\\d\\a\\y d", "day 24"},
      {"", "12/24/2023 18:30:05"},
      {"d", "12/24/2023"},
      {"s", "2023-12-24T18:30:05"},
      {"o", "2023-12-24T18:30:05.0070000Z"},
      {"u", "2023-12-24 18:30:05Z"},
      {"R", "Sun, 24 Dec 2023 18:30:05 GMT"},
      {"T", "18:30:05"},
      {"%K", "Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(std::string("{0:") + c.format + "}", dt), c.expected) << c.format;
  // Argument 0 is never referenced; unused arguments are not an error.
  EXPECT_EQ(Format("{1:dd.MM.yyyy HH.mm}", 0, DateTime(2024, 2, 29, 0, 5)), "29.02.2024 00.05");
  // With no milliseconds FFF writes nothing and takes the preceding dot with it.
  EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0).ToString("ss.FFF"), "00");
  // No kind was given, so there is no zone to write, unlike the Utc value above that gives Z.
  EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0).ToString("%K"), "");
  EXPECT_THROW(Format("{0:q}", dt), FormatException);
  // A tick is a ten-millionth of a second, so seven fraction digits are the limit and eight fail.
  EXPECT_THROW(Format("{0:ffffffff}", dt), FormatException);
  EXPECT_THROW(Format("{0:'open}", dt), FormatException);
}

TEST(Format, time_spans_write_constant_general_and_custom_forms) {
  // 1 day, 2 hours, 3 minutes, 4 seconds and 5,000,000 ticks, which is half a second.
  TimeSpan span = TimeSpan::FromTicks(TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute +
                                      4 * TimeSpan::TicksPerSecond + 5000000);
  EXPECT_EQ(Format("{0}", span), "1.02:03:04.5000000");
  // The short general form uses a colon after the days and trims padding and trailing zeros; G
  // keeps them.
  EXPECT_EQ(Format("{0:g}", span), "1:2:03:04.5");
  EXPECT_EQ(Format("{0:G}", -span), "-1:02:03:04.5000000");
  EXPECT_EQ(Format("{0:hh\\:mm\\:ss}", span), "02:03:04");
  EXPECT_EQ(Format("{0:%m}", span), "3");
  EXPECT_EQ(TimeSpan::FromWholeSeconds(59).ToString(), "00:00:59");
  // Time spans need literal separators escaped, so the bare colon fails here though the escaped
  // one above works.
  EXPECT_THROW(Format("{0:hh:mm}", span), FormatException);
}

TEST(Format, other_arguments_write_themselves) {
  EXPECT_EQ(Format("{0}", Streamed{3}), "streamed#3");
  EXPECT_EQ(Format("{0:abc}", Formattable{}), "fmt[abc]");
  EXPECT_EQ(Format("{0:abc}", Plain{}), "plain");
  // D gives the underlying number; X pads to the enum's 32-bit width, eight digits.
  EXPECT_EQ(Format("{0} {0:D} {0:X}", Suit::Spades), "Spades 2 00000002");
  EXPECT_EQ(Format("{0}", static_cast<Suit>(9)), "9");
  EXPECT_EQ(Format("{0}", Bare::A), "0");
  EXPECT_EQ(Format("{0}|{1}", std::optional<int>(4), std::optional<int>()), "4|");
  // Kept argument lists own their values.
  std::vector<FormatArg> kept;
  {
    // temp is destroyed with this block, before FormatWith reads the list, so an argument holding
    // just a view of it would dangle.
    std::string temp = "gone soon";
    kept.emplace_back(temp);
    kept.emplace_back(Streamed{8});
  }
  EXPECT_EQ(FormatWith("{0} / {1}", kept), "gone soon / streamed#8");
}

}  // namespace
}  // namespace engine
