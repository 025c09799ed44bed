/*
 * Converts enums and optional enums to and from JSON. Both directions first find the enum type,
 * looking beneath an optional, and then work on a plain enum value, so names and numbers are
 * handled alike for both forms. The first character of a text tells a number from a name, and one
 * flag decides whether numbers pass in either direction.
 */
#include "foundation/json/string_enum_converter.h"

namespace {

// Looks beneath an optional, one level deep. ReadJson and WriteJson use the result unchecked, so
// they rely on CanConvert having accepted the type first.
const JsonEnumTypeInfo* EnumOf(const JsonTypeInfo& type) {
  if (type.Kind() == JsonTypeKind::Enum) return static_cast<const JsonEnumTypeInfo*>(&type);
  if (type.Kind() == JsonTypeKind::Nullable) {
    const JsonTypeInfo& element = static_cast<const JsonNullableTypeInfo&>(type).Element();
    if (element.Kind() == JsonTypeKind::Enum) return static_cast<const JsonEnumTypeInfo*>(&element);
  }
  return nullptr;
}

[[noreturn]] void Fail(JsonReader& reader, const std::string& message) {
  const IJsonLineInfo* info = reader.LineInfo();
  bool has = info && info->HasLineInfo();
  throw JsonSerializationException(FormatJsonPositionMessage(message, reader.Path(), has, has ? info->LineNumber() : 0,
                                                             has ? info->LinePosition() : 0),
                                   reader.Path());
}

}  // namespace

bool StringEnumConverter::CanConvert(const JsonTypeInfo& objectType) const { return EnumOf(objectType) != nullptr; }

void StringEnumConverter::ReadJson(JsonReader& reader, JsonRef target, JsonSerializer&) const {
  const JsonEnumTypeInfo* type = EnumOf(*target.type);
  bool nullable = target.type->Kind() == JsonTypeKind::Nullable;
  JsonToken t = reader.TokenType();
  if (t == JsonToken::Null || t == JsonToken::Undefined) {
    if (!nullable) Fail(reader, "Cannot convert null value to " + target.type->Name() + ".");
    static_cast<const JsonNullableTypeInfo*>(target.type)->Reset(target.value);
    return;
  }
  // For an optional, the slot is the place for the value inside it, so the code below stores a
  // value the same way in both cases.
  void* slot = nullable ? static_cast<const JsonNullableTypeInfo*>(target.type)->Emplace(target.value) : target.value;
  if (t == JsonToken::String) {
    const auto* held = std::get_if<std::string>(&reader.Value());
    const std::string text = held ? *held : ScalarText(reader.Value());
    // An enum member's name cannot begin with a digit or a minus sign, so "12" and "-1" count as
    // numbers and "Gold" as a name. With numbers disallowed, the lookup is skipped and "12" fails
    // with the same message as an unknown name.
    bool numeric = !text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
    auto number = numeric && !allowIntegerValues_ ? std::nullopt : type->FromName(text, true);
    if (!number) Fail(reader, "Error converting value \"" + text + "\" to type '" + type->Name() + "'.");
    type->FromNumber(slot, *number);
    return;
  }
  if (t == JsonToken::Integer) {
    // An integer held as anything but a signed 64-bit scalar is refused with the same message as a
    // disallowed number.
    auto* number = std::get_if<std::int64_t>(&reader.Value());
    if (!allowIntegerValues_ || !number)
      Fail(reader, "Integer value " + ScalarText(reader.Value()) + " is not allowed.");
    type->FromNumber(slot, *number);
    return;
  }
  // Floats end here too, so 2.0 is refused although its value is whole.
  Fail(reader, "Unexpected token " + std::string(JsonTokenName(t)) + " when parsing enum.");
}

void StringEnumConverter::WriteJson(JsonWriter& writer, ConstJsonRef value, JsonSerializer&) const {
  const JsonEnumTypeInfo* type = EnumOf(*value.type);
  const void* e = value.value;
  if (value.type->Kind() == JsonTypeKind::Nullable) {
    auto* n = static_cast<const JsonNullableTypeInfo*>(value.type);
    if (!n->HasValue(e)) {
      writer.WriteNull();
      return;
    }
    e = n->Get(e);
  }
  // A value without a member name comes back as digits. It is then written as a JSON number, not
  // as a string.
  std::string name = type->ToName(e);
  bool isNumber = !name.empty() && (name[0] == '-' || (name[0] >= '0' && name[0] <= '9'));
  if (isNumber) {
    if (!allowIntegerValues_)
      throw JsonSerializationException("Integer value " + name + " is not allowed.", writer.Path());
    writer.WriteValue(type->ToNumber(e));
  } else {
    writer.WriteValue(name);
  }
}
