#pragma once
// Writes enums (and optional enums) as their member names ("A, B" for flag
// combinations), and reads names in any letter case, or numbers when allowed. A value
// without a name is written as its number. Enums need a GAME_ENUM table for names.
#include "foundation/json/json_converter.h"

class StringEnumConverter : public JsonConverter {
 public:
  explicit StringEnumConverter(bool allowIntegerValues = true) : allowIntegerValues_(allowIntegerValues) {}

  bool CanConvert(const JsonTypeInfo& objectType) const override;
  void ReadJson(JsonReader& reader, JsonRef target, JsonSerializer& serializer) const override;
  void WriteJson(JsonWriter& writer, ConstJsonRef value, JsonSerializer& serializer) const override;

 private:
  bool allowIntegerValues_;
};
