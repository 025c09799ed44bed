#pragma once
// An enumeration member from its exact name (case counts), else the fallback; a number
// written as text is not a name. A missing text fails as an argument error.
#include <optional>
#include <string_view>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"

class EnumUtil {
 public:
  template <engine::HasEnumTable T>
  static T Parse(std::optional<std::string_view> value, T defaultValue, bool ignoreCase) {
    if (!value) throw engine::ArgumentNullException("value");
    if (!engine::TryParseEnum<T>(*value, false)) return defaultValue;
    // The name matched exactly, so ignoring case cannot widen what is accepted.
    return engine::ParseEnum<T>(*value, ignoreCase);
  }
};
