#pragma once
// The root of the document tree. A token knows its parent container and its two
// siblings; a token has at most one parent, and putting an attached token into a
// container puts a deep copy there. Every node operation of JSONNode is implemented
// here once for all token kinds.
//
// Ownership: a container owns its children (unique_ptr); pointers handed out by the
// navigation and the getters are non-owning and live as long as the tree's root.
// Trees are built and read by one thread at a time.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_node.h"
#include "foundation/json/s_key.h"
#include "foundation/json/s_token_type.h"
#include "foundation/json/token_pool.h"
#include "foundation/json_stream/json_reader.h"
#include "foundation/json_stream/json_writer.h"

class JsonConverter;
class SContainer;
template <class T>
class SEnumerable;

using JsonConverters = std::span<const std::shared_ptr<JsonConverter>>;

// The types the value conversions produce (ConvertTo<T>); each plain type also has its
// optional form, and text and addresses only an optional one.
template <class T>
concept STokenConvertible = std::is_same_v<T, bool> || std::is_same_v<T, std::int8_t> ||
    std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t> ||
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, engine::DateTime> || std::is_same_v<T, DateTimeOffset> ||
    std::is_same_v<T, Guid> || std::is_same_v<T, engine::TimeSpan>;

class SToken : public JSONNode {
 public:
  struct LineInfoAnnotation {
    int LineNumber = 0;
    int LinePosition = 0;
  };

  ~SToken() override = default;
  SToken(const SToken&) = delete;

  // Tokens live in the token pool (the deleting destructor hands the most derived size).
  static void* operator new(std::size_t size) { return json_detail::AllocateToken(size); }
  static void operator delete(void* block, std::size_t size) noexcept { json_detail::FreeToken(block, size); }
  SToken& operator=(const SToken&) = delete;

  // Navigation.
  SContainer* Parent() const { return parent_; }
  SToken* Next() const { return next_; }
  SToken* Previous() const { return previous_; }
  SToken* Root();
  const SToken* Root() const;
  virtual STokenType Type() const = 0;
  virtual bool HasValues() const = 0;
  // A value has no children: First and Last fail with an invalid-operation error.
  virtual SToken* First();
  virtual SToken* Last();
  virtual SEnumerable<SToken> Children() const;
  // The untyped indexer: objects take names, arrays and constructors positions; values
  // and properties fail.
  virtual SToken* Item(const SKey& key);
  SToken* operator[](std::string_view name) { return Item(SKey(name)); }
  SToken* operator[](const char* name) { return Item(SKey(name)); }
  SToken* operator[](int position) { return Item(SKey(position)); }
  // The platform name of the token's class ("SValue", "SObject", ...).
  virtual std::string_view TypeName() const = 0;

  // Takes the token out of its parent, handing over its ownership; fails with "The
  // parent is missing." when it has none.
  std::unique_ptr<SToken> Remove();
  // Puts value in this token's place; this token is detached and returned.
  std::unique_ptr<SToken> Replace(std::unique_ptr<SToken> value);

  // A detached deep copy without annotations. Trees nested deeper than JsonMaxDepth
  // containers are refused with a JsonException.
  std::unique_ptr<SToken> DeepClone() const { return CloneToken(); }
  std::unique_ptr<SToken> Clone() const { return CloneToken(); }
  virtual std::unique_ptr<SToken> CloneToken() const = 0;

  // Annotations: any objects, kept in the order they were added.
  void AddAnnotation(std::any annotation);
  template <class T>
  const T* Annotation() const {
    const T* found = nullptr;
    ForEachAnnotation([&](const std::any& a) {
      if (!found) found = std::any_cast<T>(&a);
    });
    return found;
  }
  bool HasLineInfo() const { return Annotation<LineInfoAnnotation>() != nullptr; }
  int LineNumber() const;
  int LinePosition() const;
  void SetLineInfo(const IJsonLineInfo* info);
  void SetLineInfo(int lineNumber, int linePosition);

  // Writing: each token kind emits its tokens; values try the converters first.
  virtual void WriteTo(JsonWriter& writer, JsonConverters converters = {}) const = 0;
  // The token's JSON text, indented (values give their plain text instead).
  virtual std::string ToString() const;
  std::string ToString(Formatting formatting, JsonConverters converters = {}) const;

  // Loading: the token that starts at the reader's current token (reading one first
  // when the reader has none). Containers are read to their end token.
  static std::unique_ptr<SToken> ReadFrom(JsonReader& reader);
  static std::unique_ptr<SToken> Load(JsonReader& reader) { return ReadFrom(reader); }

  // A node handed in through the node interfaces, as the tree token it must be; a node
  // of another implementation is destroyed and refused with an invalid-cast error.
  static std::unique_ptr<SToken> FromNode(std::unique_ptr<JSONNode> node);

  // Containers compare by identity; values by kind and scalar.
  virtual bool Equals(const SToken* other) const { return this == other; }
  virtual std::size_t GetHashCode() const;

  // The value conversions: a property stands for its value; containers never convert.
  // The plain form fails on none ("value") and on kinds it does not accept ("Can not
  // convert Null to Int32."); the optional form gives none for none, null and undefined.
  template <class T>
  requires STokenConvertible<T>
  static T ConvertTo(const SToken* token);
  template <class T>
  requires STokenConvertible<T>
  static std::optional<T> ConvertToOptional(const SToken* token);
  static std::optional<std::string> ConvertToText(const SToken* token);
  static std::optional<Uri> ConvertToUri(const SToken* token);

  // JSONNode.
  JSONArray* GetCollection(std::string_view key, JSONArray* defVal = nullptr) override;
  JSONNode* GetNode(std::string_view key, JSONNode* defVal = nullptr) override;
  bool HasKey(std::string_view key) const override;
  JSONObject* AsDictionary(JSONObject* defVal = nullptr) override;
  std::string AsString() const override;
  using JSONNode::GetString;
  std::optional<std::string> GetString(std::string_view key,
                                       std::optional<std::string> defVal = std::nullopt) const override;
  bool IsNull() const override;
  bool IsInt() const override;
  std::int32_t GetInt(std::string_view key, std::int32_t defVal = 0) const override;
  using JSONNode::operator[];

 protected:
  SToken() = default;

  JSONNode* NodeAt(std::string_view key) override { return Item(SKey(key)); }
  std::optional<std::string> TextConversion() const override { return ConvertToText(this); }
  std::int32_t Int32Conversion() const override { return ConvertTo<std::int32_t>(this); }
  // The key lookup of the getters, which leave the tree unchanged.
  const SToken* ItemForRead(const SKey& key) const { return const_cast<SToken*>(this)->Item(key); }

 private:
  friend class SContainer;
  template <class F>
  void ForEachAnnotation(F&& f) const;

  SContainer* parent_ = nullptr;
  SToken* previous_ = nullptr;
  SToken* next_ = nullptr;
  std::any annotations_;
};

GAME_TYPE_NAME(SToken, "SToken")

// Annotations beyond the first are kept in slots that double when full.
struct SAnnotationSlots {
  std::vector<std::any> slots;
};

template <class F>
void SToken::ForEachAnnotation(F&& f) const {
  if (!annotations_.has_value()) return;
  if (const auto* many = std::any_cast<SAnnotationSlots>(&annotations_)) {
    for (const auto& a : many->slots) {
      if (!a.has_value()) break;
      f(a);
    }
    return;
  }
  f(annotations_);
}
