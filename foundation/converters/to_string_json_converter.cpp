/*
 * Embeds JSON text held by a string or optional string in the output as it stands, with null for
 * an unset optional. Reading is refused with an exception.
 */
#include "foundation/converters/to_string_json_converter.h"

#include <optional>
#include <string>

#include "engine/runtime/exceptions.h"

bool ToStringJsonConverter::CanConvert(const JsonTypeInfo& objectType) const {
  return objectType.Is<std::string>() || objectType.Is<std::optional<std::string>>();
}

void ToStringJsonConverter::ReadJson(JsonReader&, JsonRef, JsonSerializer&) const {
  throw engine::NotImplementedException();
}

void ToStringJsonConverter::WriteJson(JsonWriter& writer, ConstJsonRef value, JsonSerializer&) const {
  // A value without type information is taken to be a plain string.
  if (value.type && value.type->Is<std::optional<std::string>>()) {
    const auto& text = value.As<std::optional<std::string>>();
    if (!text) {
      writer.WriteNull();
      return;
    }
    writer.WriteRawValue(*text);
    return;
  }
  // The writer itself checks that the text is one JSON value.
  writer.WriteRawValue(value.As<std::string>());
}
