/*
 * Implements what all token kinds share: walking up to the root, detaching, annotations, line
 * information and the keyed getters. Lookups go through the virtual Item, whose version here
 * throws, as do First and Last, so kinds with children must override them. Annotations start as a
 * single object in annotations_ and turn into a slot list with the second one. The getters use
 * their default for a missing key, not for a value that fails to convert.
 */
#include "foundation/json/s_token.h"

#include <functional>

#include "engine/runtime/exceptions.h"
#include "foundation/json/s_array.h"
#include "foundation/json/s_object.h"
#include "foundation/json_stream/json_text_writer.h"

std::string_view STokenTypeName(STokenType type) {
  // Indexed by the enumerator's number, so the order must follow STokenType. The 18 names cover 0
  // to 17; -1 or 18 gives "Unknown".
  static constexpr std::string_view kNames[] = {"None",    "Object", "Array",  "Constructor", "Property", "Comment",
                                                "Integer", "Float",  "String", "Boolean",     "Null",     "Undefined",
                                                "Date",    "Raw",    "Bytes",  "Guid",        "Uri",      "TimeSpan"};
  auto i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "Unknown";
}

std::int32_t JSONNode::ToInt32(const JSONNode* node) {
  if (!node) throw engine::ArgumentNullException("value");
  return node->Int32Conversion();
}

std::unique_ptr<SToken> SToken::FromNode(std::unique_ptr<JSONNode> node) {
  auto* token = dynamic_cast<SToken*>(node.get());
  // Throws while node still owns the object, so a foreign node is destroyed on the way out.
  // Ownership is released only after the cast has succeeded; an empty node passes through as an
  // empty token.
  if (node && !token) throw engine::InvalidCastException("The node is not a token of this tree.");
  (void)node.release();
  return std::unique_ptr<SToken>(token);
}

SToken* SToken::Root() {
  SToken* at = this;
  while (at->parent_) at = at->parent_;
  return at;
}

const SToken* SToken::Root() const { return const_cast<SToken*>(this)->Root(); }

SToken* SToken::First() {
  throw engine::InvalidOperationException("Cannot access child value on " + std::string(TypeName()) + ".");
}

SToken* SToken::Last() {
  throw engine::InvalidOperationException("Cannot access child value on " + std::string(TypeName()) + ".");
}

SEnumerable<SToken> SToken::Children() const { return SEnumerable<SToken>::Empty(); }

SToken* SToken::Item(const SKey&) {
  throw engine::InvalidOperationException("Cannot access child value on " + std::string(TypeName()) + ".");
}

std::unique_ptr<SToken> SToken::Remove() {
  if (!parent_) throw engine::InvalidOperationException("The parent is missing.");
  SContainer* parent = parent_;
  // The parent decides whether this is allowed: a property throws from RemoveItemAt, so its value
  // can be replaced but not removed.
  return parent->RemoveItemAt(parent->IndexOfItem(this));
}

std::unique_ptr<SToken> SToken::Replace(std::unique_ptr<SToken> value) {
  if (!parent_) throw engine::InvalidOperationException("The parent is missing.");
  return parent_->ReplaceItem(this, std::move(value));
}

void SToken::AddAnnotation(std::any annotation) {
  if (!annotation.has_value()) throw engine::ArgumentNullException("annotation");
  if (!annotations_.has_value()) {
    // A slot store given as an annotation must not be taken for the token's own slots.
    if (std::any_cast<SAnnotationSlots>(&annotation)) {
      SAnnotationSlots slots;
      slots.slots.push_back(std::move(annotation));
      annotations_ = std::move(slots);
    } else {
      annotations_ = std::move(annotation);
    }
    return;
  }
  auto* many = std::any_cast<SAnnotationSlots>(&annotations_);
  // Second annotation: the single object moves to slot 0 and the new one to slot 1, which keeps
  // the order of adding.
  if (!many) {
    SAnnotationSlots slots;
    slots.slots.resize(2);
    slots.slots[0] = std::move(annotations_);
    slots.slots[1] = std::move(annotation);
    annotations_ = std::move(slots);
    return;
  }
  // Slots fill from the front without gaps; ForEachAnnotation relies on this and stops at the
  // first empty one.
  for (auto& slot : many->slots) {
    if (!slot.has_value()) {
      slot = std::move(annotation);
      return;
    }
  }
  // All slots are taken: a third annotation grows 2 slots to 4 and lands in slot 2.
  size_t used = many->slots.size();
  many->slots.resize(used * 2);
  many->slots[used] = std::move(annotation);
}

int SToken::LineNumber() const {
  // Annotation returns the first match, so the line information added earliest is the one
  // reported; without it the result is 0.
  auto* info = Annotation<LineInfoAnnotation>();
  return info ? info->LineNumber : 0;
}

int SToken::LinePosition() const {
  auto* info = Annotation<LineInfoAnnotation>();
  return info ? info->LinePosition : 0;
}

void SToken::SetLineInfo(const IJsonLineInfo* info) {
  if (!info || !info->HasLineInfo()) return;
  SetLineInfo(info->LineNumber(), info->LinePosition());
}

void SToken::SetLineInfo(int lineNumber, int linePosition) {
  // Most tokens get this as their only annotation, straight from the loader.
  if (!annotations_.has_value()) {
    annotations_.emplace<LineInfoAnnotation>(LineInfoAnnotation{lineNumber, linePosition});
    return;
  }
  AddAnnotation(LineInfoAnnotation{lineNumber, linePosition});
}

std::string SToken::ToString() const { return ToString(Formatting::Indented); }

std::string SToken::ToString(Formatting formatting, JsonConverters converters) const {
  std::string out;
  JsonTextWriter writer(out);
  writer.SetFormatting(formatting);
  WriteTo(writer, converters);
  return out;
}

// Hashes the address, in keeping with Equals, which compares by identity here.
std::size_t SToken::GetHashCode() const { return std::hash<const void*>()(this); }

JSONArray* SToken::GetCollection(std::string_view key, JSONArray* defVal) {
  // A missing key and a value that is not an array both give defVal, but a kind without lookup by
  // name throws from Item.
  auto* array = dynamic_cast<SArray*>(Item(SKey(key)));
  return array ? static_cast<JSONArray*>(array) : defVal;
}

JSONNode* SToken::GetNode(std::string_view key, JSONNode* defVal) {
  SToken* found = Item(SKey(key));
  return found ? found : defVal;
}

bool SToken::HasKey(std::string_view key) const {
  // Asks by cast instead of through Item, so a token that is not an object answers false and does
  // not throw.
  auto* object = dynamic_cast<const SObject*>(this);
  return object && object->ContainsKey(key);
}

JSONObject* SToken::AsDictionary(JSONObject* defVal) {
  auto* object = dynamic_cast<SObject*>(this);
  return object ? static_cast<JSONObject*>(object) : defVal;
}

std::string SToken::AsString() const { return ToString(); }

std::optional<std::string> SToken::GetString(std::string_view key, std::optional<std::string> defVal) const {
  const SToken* found = ItemForRead(SKey(key));
  return found ? std::optional<std::string>(found->AsString()) : defVal;
}

// Looks at the kind alone: an Undefined token is not null here.
bool SToken::IsNull() const { return Type() == STokenType::Null; }

bool SToken::IsInt() const { return Type() == STokenType::Integer; }

std::int32_t SToken::GetInt(std::string_view key, std::int32_t defVal) const {
  const SToken* found = ItemForRead(SKey(key));
  // A key that holds a JSON null is found, so it fails with "Can not convert Null to Int32." and
  // does not give defVal.
  return found ? ConvertTo<std::int32_t>(found) : defVal;
}
