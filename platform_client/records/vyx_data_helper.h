#pragma once
// Reading the JSON envelope of a record (see VyxRichData::ToString).
#include <cstdint>
#include <string_view>

#include "platform_client/records/vyx_rich_data.h"

class VyxDataHelper {
 public:
  static constexpr std::string_view FORMAT_VERSION = "format_version";
  static constexpr std::string_view DATA = "data";
  static constexpr std::int32_t FORMAT_VERSION_NOT_SET = -1;

  // Always a record: "format_version" when it is an integer (else -1), "data" as compact
  // JSON when present and not null (else none). Text that is not a JSON object is logged
  // as "Couldn't deserialize json : <error>" and gives what was read so far.
  static VyxRichData TryCreateFromJson(std::string_view json);
};
