/*
 * Maps token kinds to the fixed names that the writer's error messages show.
 */
#include "foundation/json_stream/json_token.h"

// The views point at string literals, so they stay valid for the whole run of the program. The
// switch has no default, which lets a compiler warn when a new kind lacks a case; a number cast to
// JsonToken that matches no kind gives "Unknown".
std::string_view JsonTokenName(JsonToken token) {
  switch (token) {
    case JsonToken::None:
      return "None";
    case JsonToken::StartObject:
      return "StartObject";
    case JsonToken::StartArray:
      return "StartArray";
    case JsonToken::StartConstructor:
      return "StartConstructor";
    case JsonToken::PropertyName:
      return "PropertyName";
    case JsonToken::Comment:
      return "Comment";
    case JsonToken::Raw:
      return "Raw";
    case JsonToken::Integer:
      return "Integer";
    case JsonToken::Float:
      return "Float";
    case JsonToken::String:
      return "String";
    case JsonToken::Boolean:
      return "Boolean";
    case JsonToken::Null:
      return "Null";
    case JsonToken::Undefined:
      return "Undefined";
    case JsonToken::EndObject:
      return "EndObject";
    case JsonToken::EndArray:
      return "EndArray";
    case JsonToken::EndConstructor:
      return "EndConstructor";
    case JsonToken::Date:
      return "Date";
    case JsonToken::Bytes:
      return "Bytes";
  }
  return "Unknown";
}
