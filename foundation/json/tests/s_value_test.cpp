/*
 * These tests cover the scalar token: which kind a C++ value gets, how two values compare, what
 * they convert to and how they print. Most of them build a value on the spot, call one operation
 * and compare the result or the message of the exception. The conversion tests separate three
 * outcomes: a kind that is not accepted, text in the wrong form and a number out of range. The
 * rest checks that a value acts as a leaf of the tree and what a copy leaves behind.
 */
#include "foundation/json/s_value.h"

#include <gtest/gtest.h>

#include "foundation/json/s_array.h"
#include "foundation/json/s_object.h"
#include "foundation/json/tests/message_of.h"

namespace {

TEST(SValue, kind_follows_the_scalar_type) {
  EXPECT_EQ(SValue(nullptr).Type(), STokenType::Null);
  EXPECT_EQ(SValue("text").Type(), STokenType::String);
  EXPECT_EQ(SValue(std::string("text")).Type(), STokenType::String);
  EXPECT_EQ(SValue(7).Type(), STokenType::Integer);
  // Signed and unsigned integers share one kind, as float and double do below; the width of the
  // C++ type does not show in Type().
  EXPECT_EQ(SValue(std::uint64_t{7}).Type(), STokenType::Integer);
  EXPECT_EQ(SValue(2.5).Type(), STokenType::Float);
  EXPECT_EQ(SValue(2.5f).Type(), STokenType::Float);
  EXPECT_EQ(SValue(true).Type(), STokenType::Boolean);
  EXPECT_EQ(SValue(JsonBytes{1, 2}).Type(), STokenType::Bytes);
  EXPECT_EQ(SValue(engine::DateTime(2020, 1, 2)).Type(), STokenType::Date);
  EXPECT_EQ(SValue(Guid()).Type(), STokenType::Guid);
  EXPECT_EQ(SValue(engine::TimeSpan(10)).Type(), STokenType::TimeSpan);
  EXPECT_EQ(SValue(Uri("http://x")).Type(), STokenType::Uri);
  // No C++ type stands for undefined or for a comment, whose text would otherwise make it a
  // String, so both come from factory functions.
  EXPECT_EQ(SValue::CreateUndefined()->Type(), STokenType::Undefined);
  EXPECT_EQ(SValue::CreateComment("c")->Type(), STokenType::Comment);
  // A char compiles as an argument but has no kind, so the refusal comes at run time.
  EXPECT_EQ(MessageOf([] { SValue v('x'); }), "Could not determine JSON object type for type System.Char.");
}

TEST(SValue, equality_needs_the_same_kind_and_floats_allow_a_tolerance) {
  // The kinds are compared as well as the numbers: 1 is an Integer and 1.0 a Float.
  EXPECT_FALSE(SValue(1) == SValue(1.0));
  // In binary doubles 0.1 + 0.2 gives 0.30000000000000004, so an exact comparison with 0.3 would
  // fail.
  EXPECT_TRUE(SValue(0.1 + 0.2) == SValue(0.3));
  EXPECT_FALSE(SValue(0.1) == SValue(0.2));
  EXPECT_TRUE(SValue("a") == SValue("a"));
  EXPECT_FALSE(SValue("a") == SValue("A"));
  EXPECT_TRUE(*SValue::CreateNull() == *SValue::CreateNull());
  EXPECT_FALSE(SValue(1).Equals(nullptr));
  EXPECT_EQ(SValue::CreateNull()->GetHashCode(), 0u);
  // Equal values must give equal hashes, or hashed lookups would miss them.
  EXPECT_EQ(SValue(5).GetHashCode(), SValue(5).GetHashCode());
}

TEST(SValue, comparison_orders_by_the_first_values_kind) {
  // The temporary unique_ptr lives until the end of the full expression, so the pointer stays
  // valid during the call.
  EXPECT_LT(SValue(1).CompareTo(&*std::make_unique<SValue>(2)), 0);
  EXPECT_EQ(SValue(1).CompareTo(nullptr), 1);
  // Cast to a signed 64-bit integer, the largest unsigned value would become -1 and compare as
  // equal. The result 1 shows that it does not wrap.
  EXPECT_EQ(SValue(std::uint64_t{18446744073709551615u}).CompareTo(&*std::make_unique<SValue>(-1)), 1);
  EXPECT_LT(SValue(false).CompareTo(&*std::make_unique<SValue>(true)), 0);
  // The shorter byte array comes first whatever its bytes.
  SValue shortBytes(JsonBytes{255, 255}), longBytes(JsonBytes{0, 0, 0});
  EXPECT_LT(shortBytes.CompareTo(&longBytes), 0);
  // The kind of the left value decides what the right one may be, so text is refused next to
  // bytes.
  EXPECT_EQ(MessageOf([&] { shortBytes.CompareTo(JsonScalar(std::string("x"))); }), "Object must be of type byte[].");
  EXPECT_EQ(MessageOf([] { SValue(Guid()).CompareTo(JsonScalar(std::int64_t{1})); }), "Object must be of type Guid.");
  EXPECT_EQ(MessageOf([] { SValue::Compare(STokenType::Object, JsonScalar(1.0), JsonScalar(2.0)); }),
            "Unexpected value type: Object\nParameter name: valueType");
}

TEST(SValue, plain_conversions_fail_on_kinds_they_do_not_accept) {
  auto null = SValue::CreateNull();
  EXPECT_EQ(MessageOf([&] { SToken::ConvertTo<std::int32_t>(null.get()); }), "Can not convert Null to Int32.");
  // The optional form turns both a null token and a missing token into nullopt, where the plain
  // form throws a different message for each.
  EXPECT_EQ(SToken::ConvertToOptional<std::int32_t>(null.get()), std::nullopt);
  EXPECT_EQ(SToken::ConvertToOptional<std::int32_t>(nullptr), std::nullopt);
  EXPECT_EQ(MessageOf([] { SToken::ConvertTo<std::int32_t>(nullptr); }),
            "Value cannot be null.\nParameter name: value");
  SObject object;
  EXPECT_EQ(MessageOf([&] { SToken::ConvertToText(&object); }), "Can not convert Object to String.");
  EXPECT_EQ(MessageOf([] { SToken::ConvertTo<char16_t>(&*std::make_unique<SValue>(true)); }),
            "Can not convert Boolean to Char.");
  // A property stands for its value.
  SProperty property("p", 5);
  EXPECT_EQ(SToken::ConvertTo<std::int64_t>(&property), 5);
}

TEST(SValue, general_conversions_follow_the_invariant_rules) {
  // The lambda wraps whatever scalar it is given in a value token, so the lines below differ just
  // in their input.
  auto i32 = [](auto scalar) { return SToken::ConvertTo<std::int32_t>(&*std::make_unique<SValue>(scalar)); };
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Truncation would
  // give 3 for 3.5, and rounding away from zero would give 3 for 2.5.
  EXPECT_EQ(i32(2.5), 2);
  EXPECT_EQ(i32(3.5), 4);
  EXPECT_EQ(i32(-2.5), -2);
  // Blanks around the digits are accepted, but a trailing letter, as in "12x" below, is a format
  // error.
  EXPECT_EQ(i32(" 12 "), 12);
  EXPECT_EQ(i32("-7"), -7);
  EXPECT_EQ(i32(true), 1);
  EXPECT_EQ(MessageOf([&] { i32("12x"); }), "Input string was not in a correct format.");
  // The largest Int32 is 2147483647. The same number as text fails with the same range message,
  // not with the format one.
  EXPECT_EQ(MessageOf([&] { i32(std::int64_t{3000000000}); }), "Value was either too large or too small for an Int32.");
  EXPECT_EQ(MessageOf([&] { i32("3000000000"); }), "Value was either too large or too small for an Int32.");
  EXPECT_EQ(MessageOf([] { SToken::ConvertTo<std::uint8_t>(&*std::make_unique<SValue>(-1)); }),
            "Value was either too large or too small for an unsigned byte.");
  EXPECT_TRUE(SToken::ConvertTo<bool>(&*std::make_unique<SValue>("TRUE")));
  EXPECT_EQ(SToken::ConvertTo<double>(&*std::make_unique<SValue>("1.5e2")), 150.0);
  // The two UTF-8 bytes C3 A9 decode to the single character U+00E9, which fits one char16_t.
  // Counting bytes would see two characters.
  EXPECT_EQ(SToken::ConvertTo<char16_t>(&*std::make_unique<SValue>("\xC3\xA9")), u'\u00E9');
  EXPECT_EQ(SToken::ConvertToText(&*std::make_unique<SValue>(42)), "42");
  // Conversion to text gives "True" with a capital, unlike the JSON literal.
  EXPECT_EQ(SToken::ConvertToText(&*std::make_unique<SValue>(true)), "True");
  // Bytes become Base64 text: 1, 2, 3 gives AQID.
  EXPECT_EQ(SToken::ConvertToText(&*std::make_unique<SValue>(JsonBytes{1, 2, 3})), "AQID");
  auto guid = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(SToken::ConvertTo<Guid>(&*std::make_unique<SValue>(guid.ToString())), guid);
  // One day and 2 hours make 26 hours, then 1563 minutes, 93784 seconds and 937845 tenths. A tick
  // is 100 nanoseconds, so a tenth of a second is 1000000 ticks.
  EXPECT_EQ(SToken::ConvertTo<engine::TimeSpan>(&*std::make_unique<SValue>("1.02:03:04.5")).Ticks(),
            ((((1 * 24 + 2) * 60 + 3) * 60 + 4) * 10 + 5) * 1000000LL);
}

TEST(SValue, value_tokens_have_no_children) {
  SValue value(1);
  EXPECT_EQ(MessageOf([&] { value.First(); }), "Cannot access child value on SValue.");
  EXPECT_EQ(MessageOf([&] { value.Last(); }), "Cannot access child value on SValue.");
  EXPECT_EQ(MessageOf([&] { value["a"]; }), "Cannot access child value on SValue.");
  // Children() gives an empty range instead of throwing, so code that loops over children also
  // works on values.
  EXPECT_EQ(value.Children().begin(), value.Children().end());
  EXPECT_EQ(MessageOf([&] { value.Remove(); }), "The parent is missing.");
}

TEST(SValue, annotations_keep_their_order_and_copies_drop_them) {
  SValue value(1);
  EXPECT_THROW(value.AddAnnotation(std::any()), engine::ArgumentNullException);
  value.AddAnnotation(std::string("first"));
  value.AddAnnotation(7);
  // More annotations of a type already present must not hide the earlier one: the lookup by type
  // below still returns "first".
  for (int i = 0; i < 3; ++i) value.AddAnnotation(std::string("more"));
  value.SetLineInfo(3, 9);
  EXPECT_EQ(*value.Annotation<std::string>(), "first");
  EXPECT_EQ(*value.Annotation<int>(), 7);
  EXPECT_EQ(value.Annotation<double>(), nullptr);
  EXPECT_TRUE(value.HasLineInfo());
  EXPECT_EQ(value.LineNumber(), 3);
  EXPECT_EQ(value.LinePosition(), 9);
  auto copy = value.DeepClone();
  EXPECT_FALSE(copy->HasLineInfo());
  EXPECT_EQ(copy->Annotation<std::string>(), nullptr);
  // Equality looks at the value, not at annotations or line positions, so the copy is equal
  // although it lost both.
  EXPECT_TRUE(copy->Equals(&value));

  SValue holder(2);
  // The store type is itself given as an annotation here. It has to stay one annotation when the
  // second is added, so the int inside it is not found.
  holder.AddAnnotation(SAnnotationSlots{{std::any(5)}});
  holder.AddAnnotation(std::string("second"));
  ASSERT_NE(holder.Annotation<SAnnotationSlots>(), nullptr);
  EXPECT_EQ(holder.Annotation<int>(), nullptr);  // inside the given store, not an annotation itself
  EXPECT_EQ(*holder.Annotation<std::string>(), "second");
}

TEST(SValue, plain_text_and_formats) {
  // Plain ToString gives the bare text without JSON quotes, and an empty string for null.
  EXPECT_EQ(SValue("plain").ToString(), "plain");
  EXPECT_EQ(SValue::CreateNull()->ToString(), "");
  EXPECT_EQ(SValue(2.5).ToString(), "2.5");
  // D3 pads an integer with zeros to three digits; F2 below fixes two decimals.
  EXPECT_EQ(SValue(7).ToString("D3"), "007");
  EXPECT_EQ(SValue(1.5).ToString("F2"), "1.50");
  // The int is held as a 64-bit integer, which is what the type code reports.
  EXPECT_EQ(SValue(7).GetTypeCode(), TypeCode::Int64);
  EXPECT_EQ(SValue::CreateNull()->GetTypeCode(), TypeCode::Empty);
}

}  // namespace
