/*
 * Pins down what callers of the JSON facade can observe: which texts parse, what the getters
 * return or throw, and the exact text that is written. The getter tests share one parsed document,
 * made afresh for each test by the fixture. A recurring theme is the difference between a missing
 * member, which gives the default or a null pointer, and a present null, which is a node of its
 * own. The last tests cover typed maps, where failures throw instead of giving a null pointer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "foundation/json/json.h"
#include "foundation/json/s_object.h"
#include "foundation/json/tests/message_of.h"

namespace {

TEST(JSONDeserialize, gives_none_for_every_failure_and_a_node_otherwise) {
  // In turn: no text, only blanks, an unclosed object, stray text after the root, a second root, a
  // trailing comma and a comment without a value.
  for (const char* text : {"", "  \n ", "{", R"({"a":1} x)", R"({"a":1}{})", "[1,]", "/* only a comment */"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(JSON::Deserialize(text), nullptr);
  }
  EXPECT_EQ(JSON::Deserialize(static_cast<const char*>(nullptr)), nullptr);
  // Nesting is accepted up to 256 levels, and the 257th makes the whole text fail.
  EXPECT_NE(JSON::Deserialize(std::string(256, '[') + std::string(256, ']')), nullptr);
  EXPECT_EQ(JSON::Deserialize(std::string(257, '[') + std::string(257, ']')), nullptr);
  EXPECT_TRUE(JSON::Deserialize("null")->IsNull());
  EXPECT_TRUE(JSON::Deserialize(" 42 // trailing comment")->IsInt());
  // A fraction or an exponent makes a number a float, even when its value is whole.
  EXPECT_FALSE(JSON::Deserialize("2.0")->IsInt());
  EXPECT_FALSE(JSON::Deserialize("1e3")->IsInt());
  auto array = JSON::Deserialize("[1,2]");
  // An array has no keys, so even the text of a valid index is not found.
  EXPECT_FALSE(array->HasKey("0"));
  EXPECT_EQ(array->AsDictionary(), nullptr);
}

class Getters : public ::testing::Test {
 protected:
  // The members cover the kinds that the getters treat differently. "g" holds a number as text,
  // and "d" and "e" lie halfway between two integers to show the rounding.
  std::unique_ptr<JSONNode> doc =
      JSON::Deserialize(R"({"a":null,"b":"x","c":2,"d":2.5,"e":3.5,"f":true,"g":"12","h":[1],"o":{"k":[1,2]}})");
};

TEST_F(Getters, give_values_and_defaults) {
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetString("a", "z"), "");  // present, so not the default
  EXPECT_EQ(doc->GetString("missing", "z"), "z");
  EXPECT_EQ(doc->GetString("missing"), std::nullopt);
  // A boolean's text has a capital letter here, unlike the lower-case true in JSON.
  EXPECT_EQ(doc->GetString("f", "z"), "True");
  EXPECT_EQ(doc->GetInt("c", 7), 2);
  // 2.5 goes down to 2 while 3.5 below goes up to 4, so neither rounding every half up nor cutting
  // off the fraction would pass both lines.
  EXPECT_EQ(doc->GetInt("d"), 2);
  EXPECT_EQ(doc->GetInt("e"), 4);  // ties go to the even integer
  EXPECT_EQ(doc->GetInt("g"), 12);
  EXPECT_EQ(doc->GetInt("missing", 7), 7);
  EXPECT_NE(doc->GetCollection("h"), nullptr);
  SArray fallback;
  // A member of the wrong kind counts as missing for GetCollection: "b" is a string, so the
  // caller's own fallback pointer comes back.
  EXPECT_EQ(doc->GetCollection("b", &fallback), &fallback);
  EXPECT_EQ(doc->GetCollection("missing"), nullptr);
  EXPECT_TRUE(doc->GetNode("a")->IsNull());
  EXPECT_EQ(doc->GetNode("missing"), nullptr);
  EXPECT_TRUE(doc->HasKey("b"));
  EXPECT_FALSE(doc->HasKey("B"));
  EXPECT_FALSE(JSON::Deserialize("{}")->HasKey("b"));
  EXPECT_EQ((*doc)["b"]->AsString(), "x");
  EXPECT_EQ(static_cast<std::optional<std::string>>(*(*doc)["c"]), "2");
  EXPECT_EQ(JSONNode::ToText((*doc)["a"]), std::nullopt);
  EXPECT_EQ(JSONNode::ToText(nullptr), std::nullopt);
  EXPECT_EQ(static_cast<std::int32_t>(*(*doc)["g"]), 12);
}

TEST_F(Getters, fail_with_the_exact_texts) {
  // The default stands in for a missing member only. "a" is present and null, so GetInt throws
  // despite the 7, whereas GetString gives an empty text for it.
  EXPECT_EQ(MessageOf([&] { doc->GetInt("a", 7); }), "Can not convert Null to Int32.");
  EXPECT_EQ(MessageOf([&] { doc->GetInt("h"); }), "Can not convert Array to Int32.");
  EXPECT_EQ(MessageOf([&] { doc->GetInt("b"); }), "Input string was not in a correct format.");
  EXPECT_EQ(MessageOf([] { JSON::Deserialize("[1]")->GetString("k"); }),
            "Accessed SArray values with invalid key value: k. Array position index expected.");
  EXPECT_EQ(MessageOf([] { JSON::Deserialize("1")->GetString("k"); }), "Cannot access child value on SValue.");
  EXPECT_EQ(MessageOf([] { JSONNode::ToInt32(nullptr); }), "Value cannot be null.\nParameter name: value");
  // The conversion operator refuses an object, although GetString turns the same member into
  // indented text.
  EXPECT_EQ(MessageOf([&] { static_cast<std::optional<std::string>>(*(*doc)["o"]); }),
            "Can not convert Object to String.");
}

TEST_F(Getters, object_values_give_their_indented_text) {
  EXPECT_EQ(doc->GetString("o"), "{\n  \"k\": [\n    1,\n    2\n  ]\n}");
}

TEST_F(Getters, iterate_objects_and_arrays) {
  std::vector<std::string> names;
  for (auto [name, node] : *doc->AsDictionary()) names.emplace_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "o"}));
  int sum = 0;
  for (JSONNode* item : *doc->GetNode("o")->GetCollection("k")) sum += JSONNode::ToInt32(item);
  EXPECT_EQ(sum, 3);
}

TEST(JSONSerialize, writes_nodes_compactly_in_the_order_they_were_read) {
  // "z" occurs twice: the later value 2 wins but keeps the place of the first, so "z" is still
  // written before "a".
  auto doc = JSON::Deserialize(R"( { "z" : 1, "a" : [ true , null ], "m" : { "q" : "w" }, "z" : 2 } )");
  EXPECT_EQ(JSON::Serialize(*doc), R"({"z":2,"a":[true,null],"m":{"q":"w"}})");
  EXPECT_TRUE(MutableJSONNode::Remove(doc.get(), "a"));
  // Removing a key that is already gone is no error; the result reports that nothing was removed.
  EXPECT_FALSE(MutableJSONNode::Remove(doc.get(), "a"));
  EXPECT_EQ(JSON::Serialize(*doc), R"({"z":2,"m":{"q":"w"}})");
  EXPECT_EQ(JSON::Serialize(*doc, true, 2), "{\n  \"z\": 2,\n  \"m\": {\n    \"q\": \"w\"\n  }\n}");
  EXPECT_EQ(JSON::Serialize(*doc, true, 1, '\t'), "{\n\t\"z\": 2,\n\t\"m\": {\n\t\t\"q\": \"w\"\n\t}\n}");
  EXPECT_EQ(JSON::Serialize(static_cast<const JSONNode*>(nullptr)), "null");
}

TEST(JSONClone, copies_through_compact_text) {
  auto doc = JSON::Deserialize("{\n\"a\": [1, {\"b\": 2}]}");
  auto copy = JSON::Clone(doc.get());
  EXPECT_EQ(JSON::Serialize(*copy), R"({"a":[1,{"b":2}]})");
  // Changing the source after the copy shows that the two share no nodes.
  MutableJSONNode::Remove(doc.get(), "a");
  EXPECT_TRUE(copy->HasKey("a"));
  EXPECT_EQ(static_cast<SToken*>(copy->GetNode("a"))->LineNumber(), 1);
  // A null pointer is written as "null", and reading that back gives a null node, so Clone returns
  // a node even here.
  EXPECT_TRUE(JSON::Clone(nullptr)->IsNull());
}

TEST(MutableJSONNode, removes_only_from_objects) {
  auto array = JSON::Deserialize("[1]");
  // The two failures differ in type: a node that is not an object fails the cast, while no node at
  // all is a null reference.
  EXPECT_THROW(MutableJSONNode::Remove(array.get(), "a"), engine::InvalidCastException);
  EXPECT_THROW(MutableJSONNode::Remove(nullptr, "a"), engine::NullReferenceException);
}

TEST(JSONTypedDeserialize, maps_of_nodes_keep_nulls_as_null_nodes) {
  // For a map whose values may be any node, JSON null becomes a null node, so map["a"] can be
  // dereferenced.
  auto map = JSON::Deserialize<std::map<std::string, std::unique_ptr<JSONNode>>>(R"({"a":null,"b":{"c":1},"d":[2]})");
  ASSERT_EQ(map.size(), 3u);
  EXPECT_TRUE(map["a"]->IsNull());
  EXPECT_EQ(map["b"]->GetInt("c"), 1);
  EXPECT_EQ(JSON::Serialize(*map["d"]), "[2]");
  using IntMap = std::map<std::string, int>;
  // The untyped Deserialize returns a null pointer for this same text; the typed one throws.
  // Malformed text and a value that does not fit have different exception types.
  EXPECT_THROW(JSON::Deserialize<IntMap>("{"), JsonReaderException);
  EXPECT_THROW(JSON::Deserialize<IntMap>(R"({"a":"x"})"), JsonSerializationException);
  EXPECT_THROW(JSON::Deserialize<IntMap>(static_cast<const char*>(nullptr)), engine::ArgumentNullException);
}

TEST(JSONTypedDeserialize, members_of_one_node_kind_take_null_as_none_and_refuse_other_kinds) {
  using ObjectMap = std::map<std::string, std::unique_ptr<SObject>>;
  auto map = JSON::Deserialize<ObjectMap>(R"({"a":{"c":1},"b":null})");
  ASSERT_NE(map["a"], nullptr);
  EXPECT_EQ(map["a"]->GetInt("c"), 1);
  // SObject cannot represent a null value, so the entry exists but its pointer is null. Callers
  // must test it before use.
  EXPECT_EQ(map["b"], nullptr);
  EXPECT_THAT(MessageOf([] { JSON::Deserialize<ObjectMap>(R"({"a":[1]})"); }),
              testing::StartsWith("Cannot deserialize the current JSON Array into type 'SObject'."));
}

}  // namespace
