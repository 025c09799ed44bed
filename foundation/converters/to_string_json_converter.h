#pragma once
// Writes a text member as raw JSON, so a member holding JSON text is embedded as JSON
// rather than as a string. The text must be exactly one JSON value: anything else is
// refused with a JsonWriterException instead of corrupting the document. It does not
// read.
#include "foundation/json/json_converter.h"

class ToStringJsonConverter : public JsonConverter {
 public:
  bool CanConvert(const JsonTypeInfo& objectType) const override;
  void ReadJson(JsonReader& reader, JsonRef target, JsonSerializer& serializer) const override;
  void WriteJson(JsonWriter& writer, ConstJsonRef value, JsonSerializer& serializer) const override;
};
