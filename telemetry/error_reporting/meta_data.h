#pragma once
// A report's metadata: keys in the order they were first set, each with a text or any
// value the JSON layer can write. Values are serialised only when a report is built, so
// a value that cannot be written fails there (and becomes the failure's text), never at
// the caller.
//
//   MetaData meta;
//   meta.Set("level", "12");                       // a text
//   meta.Set("scores", MetaValue::Of(std::vector<int>{1, 2}));
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/json/json.h"

namespace Zintu::Services::ErrorAnalytics {

class MetaValue {
 public:
  MetaValue() = default;
  MetaValue(std::string text) : value_(std::move(text)) {}  // NOLINT: texts convert
  MetaValue(const char* text) : value_(std::string(text ? text : "")) {}  // NOLINT
  // Any value JSON::Serialize writes; written when the report is built.
  template <class T>
  static MetaValue Of(T value) {
    return FromWriter([held = std::move(value)] { return JSON::Serialize(held); });
  }
  // A value written by the given function (which may throw).
  static MetaValue FromWriter(std::function<std::string()> write);
  // JSON text that is already written.
  static MetaValue Raw(std::string json);

  bool IsText() const { return std::holds_alternative<std::string>(value_); }
  const std::string* Text() const { return std::get_if<std::string>(&value_); }
  // The value's JSON text (a text is quoted); throws what the writer throws.
  std::string ToJson() const;

 private:
  struct Json {
    std::string text;
  };
  using Writer = std::shared_ptr<const std::function<std::string()>>;
  std::variant<std::string, Json, Writer> value_;
};

class MetaData {
 public:
  using Entry = std::pair<std::string, MetaValue>;

  // Replaces the value of an existing key in place, else adds the key at the end.
  void Set(const std::string& key, MetaValue value);
  const MetaValue* Find(const std::string& key) const;
  bool Remove(const std::string& key);
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// A normalised entry: its JSON text, ready for the payload.
struct NormalisedMetaEntry {
  std::string key;
  std::string json;
};

// The report form of the metadata: every value written inside a one-element JSON array;
// one whose text is 1500 characters or longer is cut to its first 1500 characters (a
// text) or dropped (anything else) and its key listed under "__SDK_EA_overflow_error";
// one that cannot be written becomes the text "ErrorAnalytics: Failed to serialize
// object: " and the failure.
std::vector<NormalisedMetaEntry> NormaliseMetaData(const MetaData& meta);

}  // namespace Zintu::Services::ErrorAnalytics
