/*
 * These tests build small trees in code, change them through the container, property and object
 * calls, and compare the compact text, the parent and sibling links, and the message of whatever
 * was thrown. Compact turns a tree into one line, so a single literal checks content, order and
 * nesting together. ExpectLinked covers what text cannot show: the pointers between tokens after
 * inserts, removals and replacements. Failing calls are followed in several tests by a look at the
 * container, which must be as it was before.
 */
#include <gtest/gtest.h>

#include "foundation/json/json.h"
#include "foundation/json/s_constructor.h"
#include "foundation/json/s_object.h"
#include "foundation/json/tests/message_of.h"

namespace {

std::string Compact(const SToken& t) { return t.ToString(Formatting::None); }

// Every child's parent and sibling links agree with the child list.
void ExpectLinked(SContainer& c) {
  // Starting from null makes the first child prove it has no previous sibling. Each later child is
  // then checked in both directions against the one before it.
  SToken* previous = nullptr;
  for (int i = 0; i < c.Count(); ++i) {
    SToken* child = c.GetItem(i);
    EXPECT_EQ(child->Parent(), &c);
    EXPECT_EQ(child->Previous(), previous);
    if (previous) {
      EXPECT_EQ(previous->Next(), child);
    }
    previous = child;
  }
  // The loop checks a child's Next() when its successor turns up, so the last child needs this
  // separate check. An empty container leaves previous null and has nothing to check.
  if (previous) {
    EXPECT_EQ(previous->Next(), nullptr);
  }
}

TEST(SContainer, adding_an_attached_token_adds_a_copy) {
  SArray a, b;
  b.Add(1);
  b.Add(SArray(std::vector<int>{2, 3}));
  // This pointer does not own the token; b does. Index 1 is the inner array, because the scalar 1
  // sits at index 0.
  SToken* attached = b.GetItem(1);
  a.Add(*attached);
  EXPECT_NE(a.GetItem(0), attached);
  EXPECT_EQ(attached->Parent(), &b);
  EXPECT_EQ(Compact(a), "[[2,3]]");
  EXPECT_EQ(Compact(b), "[1,[2,3]]");
  // The copy must be complete before it is inserted. With a holding [[2,3]], the new second
  // element is that whole array, giving [[2,3],[[2,3]]]; linking a itself in would make the tree
  // contain itself.
  a.Add(a);  // a copy of itself
  EXPECT_EQ(Compact(a), "[[2,3],[[2,3]]]");
  ExpectLinked(a);
  // A pointer that does not really own its token is treated as attached, too.
  a.Add(std::unique_ptr<SToken>(b.GetItem(0)));
  // b still lists its 1, so the token was neither deleted nor moved although it came in through an
  // owning pointer. The 1 at the end of a is a copy.
  EXPECT_EQ(Compact(b), "[1,[2,3]]");
  EXPECT_EQ(Compact(a), "[[2,3],[[2,3]],1]");
}

TEST(SContainer, content_rule_flattens_sequences_and_wraps_scalars) {
  // Nested vectors are spread out: {1,2} and {3} become three elements. An SArray passed as
  // content stays one nested element, as [1,[2,3]] in the previous test shows.
  SArray a(std::vector<std::vector<int>>{{1, 2}, {3}});
  a.Add(nullptr);
  a.Add("x");
  EXPECT_EQ(Compact(a), "[1,2,3,null,\"x\"]");
  // A property holds a single value, so a sequence cannot be spread here and is wrapped in one
  // array.
  SProperty p("list", std::vector<std::string>{"a", "b"});
  EXPECT_EQ(p.Value()->Type(), STokenType::Array);
  EXPECT_EQ(Compact(*p.Value()), "[\"a\",\"b\"]");
}

TEST(SContainer, comments_are_kept_by_arrays_and_dropped_by_objects_and_properties) {
  SArray a;
  a.Add(SValue::CreateComment("note"));
  EXPECT_EQ(a.Count(), 1);
  SObject o;
  // Dropping is silent: the call throws nothing and the count stays 0.
  o.Add(SValue::CreateComment("note"));
  EXPECT_EQ(o.Count(), 0);
  SProperty p("p");
  p.Add(SValue::CreateComment("note"));
  // A null pointer means the property has no value at all, which differs from holding a JSON null
  // token.
  EXPECT_EQ(p.Value(), nullptr);
}

TEST(SContainer, what_a_container_accepts) {
  SObject o;
  SArray a;
  EXPECT_EQ(MessageOf([&] { o.Add(SValue(1)); }), "Can not add SValue to SObject.");
  EXPECT_EQ(MessageOf([&] { a.Add(SProperty("p", 1)); }), "Can not add SProperty to SArray.");
  o.Add("a", 1);
  // Add refuses a name that is already present, while Set replaces its value.
  EXPECT_EQ(MessageOf([&] { o.Add("a", 2); }),
            "Can not add property a to SObject. Property with the same name already exists on object.");
  SProperty p("p", 1);
  EXPECT_EQ(MessageOf([&] { p.Add(2); }), "SProperty cannot have multiple values.");
  // The value of a property cannot be taken out through the general container calls; SetValue on
  // the property is the way to change it.
  EXPECT_EQ(MessageOf([&] { p.ClearItems(); }), "Cannot add or remove items from SProperty.");
  EXPECT_EQ(MessageOf([&] { p.RemoveItemAt(0); }), "Cannot add or remove items from SProperty.");
  EXPECT_EQ(MessageOf([] { SConstructor c(""); }), "Constructor name cannot be empty.\nParameter name: name");
}

// A node of another implementation, which the node interfaces must refuse.
struct ForeignNode : JSONNode {
  // The overrides return the caller's default or an empty answer, just enough to make the type
  // concrete. No expectation here reads their results, because the node has to be refused for its
  // type.
  JSONArray* GetCollection(std::string_view, JSONArray* d) override { return d; }
  JSONNode* GetNode(std::string_view, JSONNode* d) override { return d; }
  bool HasKey(std::string_view) const override { return false; }
  JSONObject* AsDictionary(JSONObject* d) override { return d; }
  std::string AsString() const override { return {}; }
  std::optional<std::string> GetString(std::string_view, std::optional<std::string> d) const override { return d; }
  bool IsNull() const override { return false; }
  bool IsInt() const override { return false; }
  std::int32_t GetInt(std::string_view, std::int32_t d) const override { return d; }
  JSONNode* NodeAt(std::string_view) override { return nullptr; }
  std::optional<std::string> TextConversion() const override { return {}; }
  std::int32_t Int32Conversion() const override { return 0; }
};

TEST(SContainer, node_views_refuse_nodes_that_are_not_tree_tokens) {
  SObject o;
  SArray a;
  // Calling through the interface references selects the overloads that take any JSONNode, where
  // the type can be checked only at run time.
  JSONObject& object = o;
  JSONArray& array = a;
  EXPECT_THROW(object.Set("x", std::make_unique<ForeignNode>()), engine::InvalidCastException);
  EXPECT_THROW(object.Add("x", std::make_unique<ForeignNode>()), engine::InvalidCastException);
  EXPECT_THROW(array.Add(std::make_unique<ForeignNode>()), engine::InvalidCastException);
  EXPECT_THROW(array.Insert(0, std::make_unique<ForeignNode>()), engine::InvalidCastException);
  // The refused calls must leave no trace, such as a property "x" without a value.
  EXPECT_EQ(Compact(o), "{}");
  EXPECT_EQ(Compact(a), "[]");
  array.Add(std::make_unique<SValue>(1));
  // A null node is not a foreign one: it is stored as a JSON null.
  object.Set("x", nullptr);
  EXPECT_EQ(Compact(a), "[1]");
  EXPECT_EQ(Compact(o), R"({"x":null})");
}

TEST(SContainer, positions_are_checked) {
  SArray a(std::vector<int>{1, 2});
  a.InsertItem(2, std::make_unique<SValue>(3));  // at the count: appends
  EXPECT_EQ(Compact(a), "[1,2,3]");
  // With three elements, insert positions run from 0 to 3, so 4 is the first one refused.
  EXPECT_EQ(MessageOf([&] { a.InsertItem(4, std::make_unique<SValue>(4)); }),
            "Index must be within the bounds of the List.\nParameter name: index");
  // Removal needs an existing element, so 3, still valid for inserting, is out of range here.
  EXPECT_EQ(MessageOf([&] { a.RemoveItemAt(3); }), "Index is equal to or greater than Count.\nParameter name: index");
  EXPECT_EQ(MessageOf([&] { a.RemoveItemAt(-1); }), "Index is less than 0.\nParameter name: index");
  EXPECT_EQ(SArray().First(), nullptr);
  EXPECT_EQ(SArray().Last(), nullptr);
  // The caller now owns the removed token. Its own links are cleared, and 1 and 3 become direct
  // neighbours.
  auto removed = a.RemoveItemAt(1);
  EXPECT_EQ(removed->Parent(), nullptr);
  EXPECT_EQ(removed->Next(), nullptr);
  EXPECT_EQ(Compact(a), "[1,3]");
  ExpectLinked(a);
}

TEST(SContainer, keys_and_positions_of_the_untyped_indexer) {
  SObject o;
  o.Add("a", 1);
  SArray a(std::vector<int>{5});
  SConstructor c("Date", 9);
  EXPECT_EQ(Compact(*o["a"]), "1");
  EXPECT_EQ(o["missing"], nullptr);
  EXPECT_EQ(Compact(*a[0]), "5");
  // Objects take names, while arrays and constructors take positions; the wrong sort of key
  // throws, whereas a missing name gives null.
  EXPECT_EQ(MessageOf([&] { o.Item(SKey(0)); }),
            "Accessed SObject values with invalid key value: 0. Object property name expected.");
  EXPECT_EQ(MessageOf([&] { a.Item(SKey("x")); }),
            "Accessed SArray values with invalid key value: x. Array position index expected.");
  EXPECT_EQ(MessageOf([&] { c.Item(SKey("x")); }),
            "Accessed SConstructor values with invalid key value: x. Argument position index expected.");
  // The None key counts as a null argument, so it gets a different error from a key of the wrong
  // sort.
  EXPECT_EQ(MessageOf([&] { a.Item(SKey::None()); }), "Value cannot be null.\nParameter name: o");
  EXPECT_EQ(MessageOf([&] { a.Item(SKey::Other("1.5")); }),
            "Accessed SArray values with invalid key value: 1.5. Array position index expected.");
  EXPECT_EQ(MessageOf([&] { SProperty("p", 1).Item(SKey("x")); }), "Cannot access child value on SProperty.");
}

TEST(SObject, setting_by_name_replaces_in_place_and_notifies) {
  SObject o;
  std::vector<std::string> changed;
  o.AddPropertyChanged([&](SObject&, const std::string& name) { changed.push_back(name); });
  o.Set("a", 1);
  o.Set("b", 2);
  o.Set("a", 3);
  EXPECT_EQ(Compact(o), R"({"a":3,"b":2})");
  o.Set("a", 3);  // an equal value changes nothing
  // Keeping the old pointer allows a check by identity: assigning an equal value must leave the
  // existing token in place, not swap in an equal one.
  SToken* before = o["b"];
  o.Property("b")->SetValue(SValue(2));
  EXPECT_EQ(o["b"], before);
  o.Set("b", nullptr);
  EXPECT_EQ(o["b"]->Type(), STokenType::Null);
  // Six assignments give four notices: a=1, b=2, a=3 and b=null. Setting a to 3 again and b to 2
  // again are skipped as equal.
  EXPECT_EQ(changed, (std::vector<std::string>{"a", "b", "a", "b"}));
  ExpectLinked(o);
}

TEST(SObject, removing_by_name_keeps_the_order_of_the_rest) {
  SObject o;
  for (const char* name : {"a", "b", "c"}) o.Add(name, name);
  EXPECT_TRUE(o.Remove("b"));
  EXPECT_FALSE(o.Remove("b"));
  // A name added again after removal goes to the end, not back to its old place.
  o.Add("b", 9);
  EXPECT_EQ(Compact(o), R"({"a":"a","c":"c","b":9})");
  EXPECT_EQ(o.Keys(), (std::vector<std::string>{"a", "c", "b"}));
  JSONNode* value = nullptr;
  EXPECT_TRUE(o.TryGetValue("c", value));
  // A pair matches on name and value together. The value under "c" is "c", while o["a"] holds "a",
  // so this pair is not contained.
  EXPECT_FALSE(o.Contains(JSONNodePair("c", o["a"])));
  EXPECT_TRUE(o.Remove(JSONNodePair("c", value)));
  EXPECT_FALSE(o.ContainsKey("c"));
  EXPECT_FALSE(SObject().ContainsKey("a"));
  ExpectLinked(o);
}

TEST(SObject, large_objects_find_every_name_after_removals_and_replacements) {
  SObject o;
  for (int i = 0; i < 300; ++i) o.Add("k" + std::to_string(i), i);
  for (int i = 0; i < 300; i += 3) EXPECT_TRUE(o.Remove("k" + std::to_string(i)));
  // Replacing the property itself changes its name but not its place, so the lookup has to forget
  // "k1" and learn "r1".
  for (int i = 1; i < 300; i += 3)
    o.Property("k" + std::to_string(i))->Replace(std::make_unique<SProperty>("r" + std::to_string(i), -i));
  for (int i = 0; i < 300; ++i) {
    SToken* value = o["k" + std::to_string(i)];
    if (i % 3 == 0 || i % 3 == 1) {
      EXPECT_EQ(value, nullptr) << i;
    } else {
      // ASSERT ends the test here, before a null pointer reaches the conversion.
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(SToken::ConvertTo<int>(value), i);
    }
    if (i % 3 == 1) {
      ASSERT_NE(o["r" + std::to_string(i)], nullptr) << i;
      EXPECT_EQ(SToken::ConvertTo<int>(o["r" + std::to_string(i)]), -i);
    }
  }
  // Of 300 names, the 100 divisible by three are gone and 100 others were renamed, leaving 200.
  // "k0" was removed and "k1" became "r1", which is therefore first.
  EXPECT_EQ(o.Count(), 200);
  EXPECT_EQ(o.Keys()[0], "r1");
  ExpectLinked(o);
}

TEST(SObject, pairs_copy_to_an_array_with_room) {
  SObject o;
  o.Add("a", 1);
  o.Add("b", 2);
  std::vector<JSONNodePair> pairs(3);
  // Two pairs starting at index 1 exactly fill slots 1 and 2 of the three.
  o.CopyTo(pairs, 1);
  EXPECT_EQ(pairs[1].first, "a");
  EXPECT_EQ(pairs[2].first, "b");
  EXPECT_EQ(MessageOf([&] { o.CopyTo({}, 0); }), "Value cannot be null.\nParameter name: array");
  EXPECT_EQ(MessageOf([&] { o.CopyTo(pairs, -1); }), "arrayIndex is less than 0.\nParameter name: arrayIndex");
  EXPECT_EQ(MessageOf([&] { o.CopyTo(pairs, 3); }), "arrayIndex is equal to or greater than the length of array.");
  // Index 2 is inside the array but leaves one slot for two pairs.
  EXPECT_EQ(MessageOf([&] { o.CopyTo(pairs, 2); }),
            "The number of elements in the source SObject is greater than the available space from arrayIndex to "
            "the end of the destination array.");
  std::vector<std::string> seen;
  for (auto [name, node] : o) seen.push_back(std::string(name) + "=" + node->AsString());
  EXPECT_EQ(seen, (std::vector<std::string>{"a=1", "b=2"}));
}

TEST(SContainer, containers_compare_by_identity) {
  SArray a(std::vector<int>{1}), b(std::vector<int>{1});
  // Both arrays read [1], yet they are different objects. Content has to be compared some other
  // way, for instance through the compact text.
  EXPECT_FALSE(a.Equals(&b));
  EXPECT_TRUE(a.Equals(&a));
}

TEST(SContainer, replacing_a_child_detaches_it) {
  SArray a(std::vector<int>{1, 2, 3});
  auto old = a.GetItem(1)->Replace(std::make_unique<SValue>("two"));
  EXPECT_EQ(Compact(a), R"([1,"two",3])");
  EXPECT_EQ(old->Parent(), nullptr);
  ExpectLinked(a);
  // Null is returned because nothing was displaced: the new 1 equals the old one, so the old token
  // stays.
  EXPECT_EQ(a.SetItem(0, std::make_unique<SValue>(1)), nullptr);  // equal: unchanged
}

TEST(SContainer, deep_trees_are_destroyed_without_recursion_and_refused_when_copied) {
  auto root = std::make_unique<SArray>();
  SArray* at = root.get();
  for (int i = 0; i < 200000; ++i) {
    auto child = std::make_unique<SArray>();
    // The raw pointer must be taken before the move empties child. It stays valid afterwards
    // because an unattached token is linked in itself, not copied.
    SArray* next = child.get();
    at->Add(std::move(child));
    at = next;
  }
  // rfind with position 0 compares just the start of the message, so the text after this prefix is
  // left open.
  EXPECT_EQ(MessageOf([&] { root->DeepClone(); }).rfind("The tree is nested deeper than 256 containers", 0), 0u);
  EXPECT_THROW(root->ToString(Formatting::None), JsonWriterException);
  // A destructor calling itself for each level would need 200000 nested calls here.
  root.reset();  // must not overflow the stack
}

}  // namespace
