#pragma once
// The library's converter that writes enumeration values as their names, unchanged,
// under the name the game's models use.
#include "foundation/json/string_enum_converter.h"

class JsonEnumStringConverter : public StringEnumConverter {
 public:
  using StringEnumConverter::StringEnumConverter;
};
