/*
 * These tests take trees through the full round: JSON text goes through a reader into tokens, and
 * tokens go back to text or out through STokenReader as a stream of reader tokens. Load is the
 * usual entry, and the compact text of the result is compared with a literal. Readers that are cut
 * short, already advanced or placed on the wrong kind of token cover the failing paths. The last
 * tests feed a tree back into the loader through STokenReader, so both halves are checked against
 * each other.
 */
#include <gtest/gtest.h>

#include "foundation/json/s_constructor.h"
#include "foundation/json/s_object.h"
#include "foundation/json/s_token_reader.h"
#include "foundation/json_stream/json_text_reader.h"
#include "foundation/json/tests/message_of.h"

namespace {

// The reader is gone when this returns, so the callers work with the tree alone.
std::unique_ptr<SToken> Load(std::string_view text) {
  JsonTextReader reader(text);
  return SToken::ReadFrom(reader);
}

std::string Compact(const SToken& t) { return t.ToString(Formatting::None); }

TEST(STokenLoad, reads_a_document_and_writes_it_back_unchanged) {
  // The text is spaced exactly as the compact writer does it, which lets the round trip be checked
  // by plain equality. It also holds a constructor call and undefined, which standard JSON does
  // not have.
  const std::string text = R"({"a":1,"b":{"c":[true,null]},"d":"x","e":2.5,"f":new Date(1,"z"),"g":undefined})";
  auto tree = Load(text);
  auto& object = static_cast<SObject&>(*tree);
  EXPECT_EQ(object.Keys(), (std::vector<std::string>{"a", "b", "d", "e", "f", "g"}));
  // Two lookups in a row: "b" gives the inner object, and "c" in it gives the array.
  auto& array = static_cast<SArray&>(*(*static_cast<SObject*>(object["b"]))["c"]);
  EXPECT_EQ(array.GetItem(0)->Type(), STokenType::Boolean);
  EXPECT_EQ(array.GetItem(1)->Type(), STokenType::Null);
  EXPECT_EQ(object["e"]->Type(), STokenType::Float);
  EXPECT_EQ(object["f"]->Type(), STokenType::Constructor);
  EXPECT_EQ(object["g"]->Type(), STokenType::Undefined);
  EXPECT_EQ(Compact(*tree), text);
}

TEST(STokenLoad, a_repeated_name_keeps_its_first_place_and_last_value) {
  // The value of "a" goes from 1 to {"x":3} to [4] in the same place, so "b" stays second.
  auto tree = Load(R"({"a":1,"b":2,"a":{"x":3},"a":[4]})");
  EXPECT_EQ(Compact(*tree), R"({"a":[4],"b":2})");
  auto& object = static_cast<SObject&>(*tree);
  EXPECT_EQ(object.Count(), 2);
  // The name lookup still finds the property that replaced the earlier ones.
  EXPECT_EQ(Compact(*object["a"]), "[4]");
  // If an earlier "a" were still listed or indexed, the lookup after this removal would find it.
  EXPECT_TRUE(object.Remove("a"));
  EXPECT_EQ(object["a"], nullptr);
}

TEST(STokenLoad, comments_stay_in_arrays_and_leave_objects) {
  // The comment is an element of its own, but it takes no comma: the separator is written before
  // the 2.
  EXPECT_EQ(Compact(*Load("[1,/*x*/2]")), "[1/*x*/,2]");
  auto array = Load("[1,/*x*/2]");
  // Comments count as positions, so the 2 has moved to index 2.
  EXPECT_EQ(static_cast<SArray&>(*array).GetItem(1)->Type(), STokenType::Comment);
  // One comment stands before the value and one after it; both are dropped without disturbing the
  // property.
  EXPECT_EQ(Compact(*Load(R"({"a":/*x*/1 /*y*/})")), R"({"a":1})");
  EXPECT_EQ(Load("/*only*/")->Type(), STokenType::Comment);
}

// Delivers "[1, 2" and then ends, as a cut stream would.
class TruncatedReader : public JsonReader {
 public:
  bool Read() override {
    // The counter rises on every call, so the first three calls deliver tokens and all later ones
    // report the end. EndArray is never delivered.
    switch (step_++) {
      case 0:
        SetToken(JsonToken::StartArray);
        return true;
      case 1:
        SetToken(JsonToken::Integer, std::int64_t{1});
        return true;
      case 2:
        SetToken(JsonToken::Integer, std::int64_t{2});
        return true;
      default:
        return false;
    }
  }

 private:
  int step_ = 0;
};

TEST(STokenLoad, wrong_or_missing_content_is_a_reader_error) {
  // Here the text reader itself notices that the object is still open. The truncated reader below
  // simply stops, which leaves the discovery to the loader.
  EXPECT_EQ(MessageOf([] { Load(R"({"a":1)"); }).rfind("Unexpected end when reading JSON.", 0), 0u);
  EXPECT_EQ(MessageOf([] { Load(""); }).rfind("Error reading SToken from JsonReader.", 0), 0u);
  JsonTextReader onEnd("[1]");
  // Three reads pass StartArray and the integer and stop on EndArray, which cannot begin a token.
  onEnd.Read();
  onEnd.Read();
  onEnd.Read();
  EXPECT_EQ(MessageOf([&] {
              SToken::ReadFrom(onEnd);
            }).rfind("Error reading SToken from JsonReader. Unexpected token: EndArray", 0),
            0u);
  // This reader has not been advanced yet; the load moves it to the first token before checking
  // its kind.
  JsonTextReader object("{}");
  EXPECT_EQ(MessageOf([&] {
              SArray::Load(object);
            }).rfind("Error reading SArray from JsonReader. Current JsonReader item is not an array: StartObject", 0),
            0u);
  JsonTextReader array("[]");
  EXPECT_EQ(MessageOf([&] {
              SObject::Load(array);
            }).rfind("Error reading SObject from JsonReader. Current JsonReader item is not an object: StartArray", 0),
            0u);
  // A source that ends inside the container.
  TruncatedReader truncated;
  EXPECT_EQ(MessageOf([&] { SToken::ReadFrom(truncated); }).rfind("Unexpected end of content while loading SArray.", 0),
            0u);
}

TEST(STokenLoad, tokens_from_text_carry_their_lines) {
  auto tree = Load("{\n  \"a\": [1,\n    2]\n}");
  auto& object = static_cast<SObject&>(*tree);
  EXPECT_TRUE(object.HasLineInfo());
  EXPECT_EQ(object.LineNumber(), 1);
  auto* two = static_cast<SArray*>(object["a"])->GetItem(1);
  // Lines count from 1, and the 2 stands on the third line after four spaces, hence position 5.
  EXPECT_EQ(two->LineNumber(), 3);
  EXPECT_EQ(two->LinePosition(), 5);
  // A value made in code has no source position.
  EXPECT_FALSE(SValue(1).HasLineInfo());
}

TEST(STokenWrite, properties_without_values_and_raw_values) {
  SObject object;
  object.Add(std::make_unique<SProperty>("empty"));
  // Raw text is written as it stands: the space inside [1, 2] survives even in compact form.
  object.Add("raw", std::make_unique<SValue>(JsonScalar(std::string("[1, 2]")), STokenType::Raw));
  EXPECT_EQ(Compact(object), R"({"empty":null,"raw":[1, 2]})");
  SArray bad;
  // The bracket in the raw text would close the array early and give [1]], so writing has to fail.
  bad.Add(std::make_unique<SValue>(JsonScalar(std::string("1]")), STokenType::Raw));
  EXPECT_THROW(Compact(bad), JsonWriterException);
  EXPECT_EQ(object.ToString(), "{\n  \"empty\": null,\n  \"raw\": [1, 2]\n}");
  // A property on its own writes its name and value.
  SProperty lone("p", SArray(std::vector<int>{1}));
  // ToString without arguments indents, so the array inside the lone property is spread over
  // lines.
  EXPECT_EQ(lone.ToString(), "\"p\": [\n  1\n]");
  EXPECT_EQ(lone.AsString(), lone.ToString());
  EXPECT_EQ(Compact(lone), "\"p\":[1]");
}

TEST(STokenReader, walks_a_tree_as_tokens) {
  SObject object;
  object.Add("a", SArray(std::vector<int>{1}));
  // The loop below records each token with its text. Brackets carry no scalar and give an empty
  // string, while a property name arrives as the value of its token.
  STokenReader reader(object);
  std::vector<std::pair<JsonToken, std::string>> seen;
  while (reader.Read()) seen.emplace_back(reader.TokenType(), ScalarText(reader.Value()));
  std::vector<std::pair<JsonToken, std::string>> expected = {
      {JsonToken::StartObject, ""}, {JsonToken::PropertyName, "a"}, {JsonToken::StartArray, ""},
      {JsonToken::Integer, "1"},    {JsonToken::EndArray, ""},      {JsonToken::EndObject, ""}};
  EXPECT_EQ(seen, expected);
  // Reading past the end keeps returning false and resets the token type to None.
  EXPECT_FALSE(reader.Read());
  EXPECT_EQ(reader.TokenType(), JsonToken::None);

  SValue guid(Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
  STokenReader single(guid);
  ASSERT_TRUE(single.Read());
  // The reader delivers a Guid as a String token holding its text form.
  EXPECT_EQ(single.TokenType(), JsonToken::String);
  EXPECT_EQ(std::get<std::string>(single.Value()), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_FALSE(single.Read());

  // A lone comment leaves the base state at its start; the end must still be reached.
  auto comment = SValue::CreateComment("c");
  STokenReader lone(*comment);
  ASSERT_TRUE(lone.Read());
  EXPECT_EQ(lone.TokenType(), JsonToken::Comment);
  EXPECT_FALSE(lone.Read());
  EXPECT_EQ(lone.TokenType(), JsonToken::None);
  EXPECT_EQ(lone.CurrentToken(), nullptr);
  EXPECT_FALSE(lone.Read());
  // The cast gives the null a type, so that the constructor taking a token pointer is chosen.
  EXPECT_THROW(STokenReader(static_cast<const SToken*>(nullptr)), engine::ArgumentNullException);
}

TEST(STokenReader, a_tree_read_through_the_reader_loads_as_an_equal_tree) {
  auto tree = Load(R"({"a":[1,{"b":null},[]],"c":{},"d":new F(2)})");
  STokenReader reader(*tree);
  auto copy = SToken::ReadFrom(reader);
  // The text is compared because containers are equal just to themselves, so Equals would fail for
  // a correct copy.
  EXPECT_EQ(Compact(*copy), Compact(*tree));
  EXPECT_TRUE(copy->HasLineInfo());  // the source tree's lines
}

TEST(STokenReader, a_property_without_a_value_fails_the_load_cleanly) {
  // The reader delivers no value for it, so the next name arrives inside the property.
  SObject object;
  // The loader sees the start of the object, the name "p" and then the name "q". Still filling
  // "p", it tries to add "q" to it as a value, which a property refuses.
  object.Add(std::make_unique<SProperty>("p"));
  object.Add("q", 1);
  STokenReader reader(object);
  EXPECT_EQ(MessageOf([&] { SToken::ReadFrom(reader); }), "Can not add SProperty to SProperty.");
}

}  // namespace
