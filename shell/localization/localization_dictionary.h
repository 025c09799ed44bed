#pragma once
// One dictionary of a language: an ordered list of key and value texts, read from an
// ordered JSON list ([{"key": "...", "value": "..."}, ...]). The lookup table is built on
// the first lookup and kept in memory only; a later duplicate key replaces an earlier one.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/json/json_fields.h"

struct LocalizationDictionaryEntry {
  std::string key;
  std::string value;

  static void Describe(JsonFields<LocalizationDictionaryEntry>& f) {
    f.Field("key", &LocalizationDictionaryEntry::key).Field("value", &LocalizationDictionaryEntry::value);
  }
};

class LocalizationDictionary {
 public:
  LocalizationDictionary() = default;
  LocalizationDictionary(std::string name, std::vector<LocalizationDictionaryEntry> entries)
      : name_(std::move(name)), entries(std::move(entries)) {}

  const std::string& name() const { return name_; }

  // The value of the key; an empty value counts as found.
  const std::string* Find(std::string_view key) const;
  // After the entries changed.
  void DropLookupCache() const { _lookupCache.reset(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string name_;

 public:
  std::vector<LocalizationDictionaryEntry> entries;

 private:
  mutable std::optional<std::unordered_map<std::string, std::string, Hash, std::equal_to<>>> _lookupCache;
};
