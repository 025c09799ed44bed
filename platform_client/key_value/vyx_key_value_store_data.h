#pragma once
// One bucket value as the platform hands it round: the data text and its format version.
// The JSON constructor accepts exactly one of the two envelope forms
//   {"data": value, "format_version": n}   and   {"format_version": n, "data": value}
// through the platform's two patterns, tried in that order; the data text is taken as it
// stands. Anything else (no match, two matches, or a text longer than MaxJsonLength)
// leaves both fields at their defaults. The patterns are matched without std::regex,
// whose recursion overflows the stack on long texts (see the source).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/json_node.h"

class VyxKeyValueStoreData {
 public:
  // Longer texts are not matched at all (a bound on the matching time of odd texts).
  static constexpr std::size_t MaxJsonLength = 256 * 1024;

  VyxKeyValueStoreData() = default;
  VyxKeyValueStoreData(std::int32_t formatVersion, std::optional<std::string> data)
      : Data(std::move(data)), FormatVersion(formatVersion) {}
  explicit VyxKeyValueStoreData(std::string_view json);

  // Data parsed as JSON, or none.
  std::unique_ptr<JSONNode> Dictionary() const;

  std::optional<std::string> Data;
  std::int32_t FormatVersion = 0;
};

struct VyxKeyValueStoreFbData {
  std::string fb_id;
  std::string user_id;
  VyxKeyValueStoreData data;
};
