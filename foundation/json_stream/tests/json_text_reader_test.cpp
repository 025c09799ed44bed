/*
 * Runs literal JSON through the reader and compares tokens, values or error messages with those
 * written in the test. ReadAll loops until Read returns false and flattens what it meets into
 * Token records; ErrorOf wraps the same loop and hands back the message of a JsonReaderException.
 * Tests of number types, typed reads and Skip drive a reader of their own, because their result
 * depends on the position the earlier calls left it at.
 */
#include "foundation/json_stream/json_text_reader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Token {
  JsonToken type;
  std::string text;  // the value's invariant text
  int depth;
  std::string path;
};

// An error anywhere in the text leaves through this function as an exception, and the tokens
// gathered before it are lost.
std::vector<Token> ReadAll(std::string_view json) {
  JsonTextReader reader(json);
  std::vector<Token> out;
  while (reader.Read()) out.push_back({reader.TokenType(), ScalarText(reader.Value()), reader.Depth(), reader.Path()});
  return out;
}

// A text that reads without error gives "no error", which matches none of the expected messages,
// so a missing refusal shows up as a failed comparison.
std::string ErrorOf(std::string_view json) {
  try {
    ReadAll(json);
  } catch (const JsonReaderException& e) {
    return e.Message();
  }
  return "no error";
}

TEST(JsonTextReader, delivers_every_token_kind_with_depth_and_path) {
  auto tokens = ReadAll(R"({"a":1,"b":[true,null,2.5,"s"],/*c*/"d":new Date(1, 2),"e":undefined,"f g":{}})");
  // A start token and its end token share the depth outside the container, and what lies between
  // is one deeper: the outer braces have 0, "a" has 1, the array's true has 2. The comment after
  // the array still carries the path "b", and a name with a space goes into brackets and quotes.
  std::vector<Token> expected = {
      {JsonToken::StartObject, "", 0, ""},
      {JsonToken::PropertyName, "a", 1, "a"},
      {JsonToken::Integer, "1", 1, "a"},
      {JsonToken::PropertyName, "b", 1, "b"},
      {JsonToken::StartArray, "", 1, "b"},
      {JsonToken::Boolean, "True", 2, "b[0]"},
      {JsonToken::Null, "", 2, "b[1]"},
      {JsonToken::Float, "2.5", 2, "b[2]"},
      {JsonToken::String, "s", 2, "b[3]"},
      {JsonToken::EndArray, "", 1, "b"},
      {JsonToken::Comment, "c", 1, "b"},
      {JsonToken::PropertyName, "d", 1, "d"},
      {JsonToken::StartConstructor, "Date", 1, "d"},
      {JsonToken::Integer, "1", 2, "d[0]"},
      {JsonToken::Integer, "2", 2, "d[1]"},
      {JsonToken::EndConstructor, "", 1, "d"},
      {JsonToken::PropertyName, "e", 1, "e"},
      {JsonToken::Undefined, "", 1, "e"},
      {JsonToken::PropertyName, "f g", 1, "['f g']"},
      {JsonToken::StartObject, "", 1, "['f g']"},
      {JsonToken::EndObject, "", 1, "['f g']"},
      {JsonToken::EndObject, "", 0, ""},
  };
  // An assertion rather than an expectation, since the loop below indexes both lists by the count
  // of the first.
  ASSERT_EQ(tokens.size(), expected.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tokens[i].type, expected[i].type);
    EXPECT_EQ(tokens[i].text, expected[i].text);
    EXPECT_EQ(tokens[i].depth, expected[i].depth);
    EXPECT_EQ(tokens[i].path, expected[i].path);
  }
}

TEST(JsonTextReader, integers_are_64_bit_and_other_numbers_doubles) {
  // 9007199254740993 is 2^53 + 1, which no double can hold, so a detour through double would
  // change the last digit. The second number is the lowest 64-bit integer, whose digits without
  // the sign do not fit the type.
  JsonTextReader reader("[9007199254740993,-9223372036854775808,1.0,1e3,-0.0,NaN,-Infinity,1e400,1e-400]");
  // Steps onto the opening bracket, so that the loop starts with the first element.
  reader.Read();
  std::vector<JsonScalar> values;
  while (reader.Read() && reader.TokenType() != JsonToken::EndArray) values.push_back(reader.Value());
  ASSERT_EQ(values.size(), 9u);
  EXPECT_EQ(std::get<std::int64_t>(values[0]), 9007199254740993);
  EXPECT_EQ(std::get<std::int64_t>(values[1]), INT64_MIN);
  EXPECT_EQ(std::get<double>(values[2]), 1.0);
  EXPECT_EQ(std::get<double>(values[3]), 1000.0);
  // -0.0 compares equal to 0.0, so the sign has to be tested by itself; NaN below is unequal even
  // to itself.
  EXPECT_TRUE(std::signbit(std::get<double>(values[4])));
  EXPECT_TRUE(std::isnan(std::get<double>(values[5])));
  EXPECT_EQ(std::get<double>(values[6]), -INFINITY);
  EXPECT_EQ(std::get<double>(values[7]), INFINITY);
  EXPECT_EQ(std::get<double>(values[8]), 0.0);
}

TEST(JsonTextReader, strings_decode_escapes_and_repair_malformed_utf8) {
  auto value = [](std::string json) {
    JsonTextReader reader(json);
    reader.Read();
    // The return type is deduced as a plain std::string, so the result is a copy that outlives the
    // reader.
    return std::get<std::string>(reader.Value());
  };
  EXPECT_EQ(value(R"("a\"b\\c\/d\b\f\n\r\t")"), "a\"b\\c/d\b\f\n\r\t");
  // The two escapes form one surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes
  // in UTF-8.
  EXPECT_EQ(value(R"("\u00e9\ud83d\ude00")"), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(value(R"("\ud800x")"), "\xEF\xBF\xBDx");  // a lone surrogate
  // The literal is split because a "b" right after \xFF would be read as another hex digit. FF, C0
  // and 80 are replaced one by one, which gives three U+FFFD.
  EXPECT_EQ(value("\"a\xFF"
                  "b\xC0\x80\""),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(value("\xEF\xBB\xBF\"bom\""), "bom");
}

TEST(JsonTextReader, malformed_text_is_a_reader_error) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Near pairs keep the messages apart: "tru" is a literal cut short by the end of the text,
  // "trux" one with a wrong letter.
  const Case cases[] = {
      {"{", "Unexpected end when reading JSON."},
      {"[1,]", "Unexpected character encountered while parsing value: ]."},
      {R"({"a":1,})", "Invalid property identifier character: }."},
      {"[1 2]", "After parsing a value an unexpected character was encountered: 2."},
      {R"("abc)", "Unterminated string. Expected delimiter: \"."},
      {"01", "Unexpected character encountered while parsing number: 1."},
      {"tru", "Unexpected end when reading JSON."},
      {"trux", "Error parsing boolean value."},
      {"[1]x", "Additional text encountered after finished reading JSON content: x."},
      {R"({"a" 1})", "Invalid character after parsing property name. Expected ':' but got: 1."},
      {R"("\x")", "Bad JSON escape sequence: \\x."},
      {"\"a\nb\"", "Invalid character in string: control characters must be escaped."},
      {"]", "Unexpected character encountered while parsing value: ]."},
      {"[1}", "JsonToken EndObject is not valid for closing JsonType Array."},
      {"99999999999999999999", "JSON integer 99999999999999999999 is too large or small for an Int64."},
      {"/* open", "Unexpected end while parsing comment."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // rfind with position 0 can match at the start alone, so this is a prefix test; the path and
    // position that follow in the message are left to the next test.
    EXPECT_EQ(ErrorOf(c.json).rfind(c.message, 0), 0u) << ErrorOf(c.json);
  }
}

TEST(JsonTextReader, errors_name_the_path_line_and_position) {
  try {
    ReadAll("{\n  \"a\": [1,\n   x]}");
    // Without this the test would pass when nothing is thrown.
    FAIL();
  } catch (const JsonReaderException& e) {
    // The path still names the last finished element, a[0], as x never became a[1]. Lines count
    // from 1, while the position is the number of characters before x on its line, three spaces.
    EXPECT_EQ(e.Path(), "a[0]");
    EXPECT_EQ(e.LineNumber(), 3);
    EXPECT_EQ(e.LinePosition(), 3);
    EXPECT_EQ(e.Message(), "Unexpected character encountered while parsing value: x. Path 'a[0]', line 3, position 3.");
  }
}

TEST(JsonTextReader, refuses_nesting_deeper_than_the_limit) {
  // Exactly at the limit: 256 opening and 256 closing tokens.
  std::string ok = std::string(256, '[') + std::string(256, ']');
  EXPECT_EQ(ReadAll(ok).size(), 512u);
  std::string deep = std::string(100000, '[');
  EXPECT_EQ(ErrorOf(deep).rfind("The reader's MaxDepth of 256 has been exceeded.", 0), 0u);
}

TEST(JsonTextReader, text_without_a_value_has_no_tokens_but_comments) {
  EXPECT_TRUE(ReadAll("").empty());
  EXPECT_TRUE(ReadAll(" \r\n\t").empty());
  auto tokens = ReadAll("// note\n1 /* after */");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].type, JsonToken::Comment);
  EXPECT_EQ(tokens[0].text, " note");
  EXPECT_EQ(tokens[2].text, " after ");
}

TEST(JsonTextReader, typed_reads_convert_or_fail_clearly) {
  // Each typed read below takes the next element, so the order of the calls must follow the order
  // of this array.
  JsonTextReader reader(R"([1.5, "12", "", null, "x", "AQID", true])");
  reader.Read();
  EXPECT_EQ(reader.ReadAsInt32(), 2);  // halves go to the even neighbour
  EXPECT_EQ(reader.ReadAsInt32(), 12);
  // An empty text reads as no value, as null does; with the end of the array below, nullopt has
  // several meanings for a caller.
  EXPECT_EQ(reader.ReadAsInt32(), std::nullopt);
  EXPECT_EQ(reader.ReadAsString(), std::nullopt);
  EXPECT_THROW(reader.ReadAsInt32(), JsonReaderException);
  // The failed read before this one has used up "x", so reading goes on with the next element.
  // "AQID" is the Base64 form of the bytes 1, 2, 3.
  EXPECT_EQ(reader.ReadAsBytes(), (JsonBytes{1, 2, 3}));
  EXPECT_EQ(reader.ReadAsString(), "True");
  EXPECT_EQ(reader.ReadAsInt32(), std::nullopt);  // the end of the array
}

TEST(JsonTextReader, skip_moves_over_a_whole_container) {
  JsonTextReader reader(R"({"a":{"b":[1,{"c":2}]},"d":3})");
  reader.Read();
  reader.Read();  // a
  // Called on the property name, Skip passes over the whole value and stops on its closing brace,
  // so the next Read delivers "d" and nothing from inside "a".
  reader.Skip();
  EXPECT_EQ(reader.TokenType(), JsonToken::EndObject);
  reader.Read();
  EXPECT_EQ(std::get<std::string>(reader.Value()), "d");
}

}  // namespace
