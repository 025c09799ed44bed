/*
 * Calls the writer step by step and compares the text it leaves in the string it was built on. The
 * string is mostly read while the writer is still open and without a Close, so finished tokens
 * must already be in it. WriteSample and WriterError work on the JsonWriter interface, the first
 * to give two formattings the same input, the second to turn a refused step into its message. The
 * last test joins both halves by copying a reader's tokens into a writer.
 */
#include "foundation/json_stream/json_text_writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/json_stream/json_text_reader.h"

namespace {

// Holds an object, an array, a constructor and an empty object; the empty one has to stay "{}"
// when the rest is spread over lines.
void WriteSample(JsonWriter& w) {
  w.WriteStartObject();
  w.WritePropertyName("a");
  w.WriteValue(1);
  w.WritePropertyName("b");
  w.WriteStartArray();
  w.WriteValue(true);
  w.WriteNull();
  w.WriteStartObject();
  w.WriteEndObject();
  w.WriteEndArray();
  w.WritePropertyName("c");
  w.WriteStartConstructor("Date");
  w.WriteValue(2);
  w.WriteEndConstructor();
  w.WriteEndObject();
}

TEST(JsonTextWriter, writes_compact_and_indented_text) {
  std::string compact;
  JsonTextWriter c(compact);
  WriteSample(c);
  EXPECT_EQ(compact, R"({"a":1,"b":[true,null,{}],"c":new Date(2)})");

  std::string indented;
  JsonTextWriter i(indented);
  i.SetFormatting(Formatting::Indented);
  WriteSample(i);
  EXPECT_EQ(indented,
            "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    null,\n    {}\n  ],\n  \"c\": new Date(\n    2\n  )\n}");

  std::string tabs;
  JsonTextWriter t(tabs);
  t.SetFormatting(Formatting::Indented);
  // Character and count are separate settings: one tab a level here, against two spaces above,
  // where neither is set.
  t.SetIndentChar('\t');
  t.SetIndentation(1);
  t.WriteStartArray();
  t.WriteValue(1);
  t.WriteEndArray();
  EXPECT_EQ(tabs, "[\n\t1\n]");
}

std::string Text(double v) {
  std::string out;
  JsonTextWriter w(out);
  w.WriteValue(v);
  return out;
}

TEST(JsonTextWriter, doubles_take_the_shortest_round_trip_form) {
  // The pairs around a switch matter most. 123456789012345.0 has decimal exponent 14 and stays in
  // fixed notation, 1e15 has 15 and does not; 0.0001 has -4 and stays, 0.00001 has -5 and does
  // not. NaN and the infinities are quoted, since JSON has no number for them.
  const std::pair<double, const char*> cases[] = {
      {1.0, "1.0"},
      {0.1, "0.1"},
      {-0.0, "-0.0"},
      {1e20, "1E+20"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345.0"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {NAN, "\"NaN\""},
      {INFINITY, "\"Infinity\""},
      {-INFINITY, "\"-Infinity\""},
  };
  for (auto [v, text] : cases) EXPECT_EQ(Text(v), text);
  std::string single;
  JsonTextWriter w(single);
  // Must go through the float form: widened to double first, the same value would need the digits
  // 0.10000000149011612.
  w.WriteValue(0.1f);
  EXPECT_EQ(single, "0.1");
}

TEST(JsonTextWriter, strings_are_escaped_and_repaired) {
  std::string out;
  JsonTextWriter w(out);
  // The 15 is the byte count of the literal and must change with it. E2 80 A8 is U+2028, which is
  // escaped, while C3 A9 is kept as it is and the lone FF becomes U+FFFD.
  w.WriteValue(std::string_view("q\"b\\\n\x01 \xE2\x80\xA8 \xC3\xA9 \xFF", 15));
  EXPECT_EQ(out, "\"q\\\"b\\\\\\n\\u0001 \\u2028 \xC3\xA9 \xEF\xBF\xBD\"");
}

TEST(JsonTextWriter, only_the_next_line_character_is_escaped_among_two_byte_characters) {
  // U+0085 is C2 85; U+00C5 (C3 85) and U+0285 (CA 85) share its second byte and stay as they are.
  std::string out;
  JsonTextWriter w(out);
  w.WriteValue(std::string_view("\xC2\x85 \xC3\x85 \xCA\x85"));
  EXPECT_EQ(out, "\"\\u0085 \xC3\x85 \xCA\x85\"");
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
std::string WriterError(void (*steps)(JsonWriter&)) {
  std::string out;
  JsonTextWriter w(out);
  try {
    steps(w);
  } catch (const JsonWriterException& e) {
    return e.Message();
  }
  return "no error";
}

TEST(JsonTextWriter, refuses_tokens_that_would_make_invalid_text) {
  EXPECT_EQ(WriterError([](JsonWriter& w) {
              w.WriteStartArray();
              w.WritePropertyName("a");
            }),
            "Token PropertyName in state ArrayStart would result in an invalid JSON object. Path ''.");
  EXPECT_EQ(WriterError([](JsonWriter& w) {
              w.WriteStartObject();
              w.WriteValue(1);
            }).rfind("Token Integer in state ObjectStart", 0),
            0u);
  // A second root value is refused although the state named in the message is Start.
  EXPECT_EQ(WriterError([](JsonWriter& w) {
              w.WriteValue(1);
              w.WriteValue(2);
            }).rfind("Token Integer in state Start", 0),
            0u);
  EXPECT_EQ(WriterError([](JsonWriter& w) { w.WriteEndArray(); }).rfind("No token to close.", 0), 0u);
  EXPECT_EQ(WriterError([](JsonWriter& w) {
              w.WritePropertyName("a");
              w.WriteValue(1);
              w.WritePropertyName("b");
            }).rfind("Token PropertyName in state Object", 0),
            0u);
  EXPECT_EQ(WriterError([](JsonWriter& w) {
              w.WriteStartConstructor("a b");
            }).rfind("Constructor name 'a b' cannot be written as JSON.", 0),
            0u);
  // One array more than the limit allows.
  EXPECT_EQ(WriterError([](JsonWriter& w) {
              for (int i = 0; i < 257; ++i) w.WriteStartArray();
            }).rfind("The writer's MaxDepth of 256 has been exceeded.", 0),
            0u);
}

TEST(JsonTextWriter, raw_values_must_be_one_json_value) {
  std::string out;
  JsonTextWriter w(out);
  w.WriteStartArray();
  w.WriteRawValue(R"({"x": [1, 2]})");
  // Two values are refused even inside an array, where the text would fit. The expected output
  // below also shows that a refused call leaves nothing behind, not even a comma.
  EXPECT_THROW(w.WriteRawValue("1, 2"), JsonWriterException);
  EXPECT_THROW(w.WriteRawValue("]"), JsonWriterException);
  EXPECT_THROW(w.WriteRawValue(""), JsonWriterException);
  w.WriteEndArray();
  EXPECT_EQ(out, R"([{"x": [1, 2]}])");
}

TEST(JsonTextWriter, comments_cannot_end_early_and_stay_out_of_delimiters) {
  std::string out;
  JsonTextWriter w(out);
  w.WriteStartArray();
  w.WriteValue(1);
  // The end mark inside the text is broken up with a space, so it cannot close the comment. The
  // comma is written with the following value, hence after the comment.
  w.WriteComment("a */ b");
  w.WriteValue(2);
  w.WriteEndArray();
  EXPECT_EQ(out, "[1/*a * / b*/,2]");
}

TEST(JsonTextWriter, closing_completes_open_containers_and_pending_properties) {
  std::string out;
  JsonTextWriter w(out);
  w.WriteStartObject();
  w.WritePropertyName("a");
  w.WriteStartArray();
  w.WriteStartObject();
  w.WritePropertyName("b");
  // The property "b" still waits for its value here, so it gets null before its object and then
  // the array are closed. Close does the same for "c".
  w.WriteEndArray();  // closes the inner object first
  w.WritePropertyName("c");
  w.Close();
  EXPECT_EQ(out, R"({"a":[{"b":null}],"c":null})");
}

TEST(JsonTextWriter, copies_a_reader_token_by_token) {
  const std::string text = R"({"a":[1,2.5,"x",{"b":null}],"c":true})";
  JsonTextReader reader(text);
  // WriteToken starts from the token the reader stands on; on the opening brace it copies
  // everything up to the matching end.
  reader.Read();
  std::string out;
  JsonTextWriter w(out);
  w.WriteToken(reader);
  EXPECT_EQ(out, text);
}

}  // namespace
