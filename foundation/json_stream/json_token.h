#pragma once
// The kinds of token the streaming reader delivers and the writer accepts.
#include <string_view>

enum class JsonToken : int {
  None = 0,
  StartObject = 1,
  StartArray = 2,
  StartConstructor = 3,
  PropertyName = 4,
  Comment = 5,
  Raw = 6,
  Integer = 7,
  Float = 8,
  String = 9,
  Boolean = 10,
  Null = 11,
  Undefined = 12,
  EndObject = 13,
  EndArray = 14,
  EndConstructor = 15,
  Date = 16,
  Bytes = 17,
};

std::string_view JsonTokenName(JsonToken token);

inline bool IsStartToken(JsonToken t) {
  return t == JsonToken::StartObject || t == JsonToken::StartArray || t == JsonToken::StartConstructor;
}
inline bool IsEndToken(JsonToken t) {
  return t == JsonToken::EndObject || t == JsonToken::EndArray || t == JsonToken::EndConstructor;
}
// A token that is a whole value on its own.
inline bool IsPrimitiveToken(JsonToken t) {
  switch (t) {
    case JsonToken::Integer:
    case JsonToken::Float:
    case JsonToken::String:
    case JsonToken::Boolean:
    case JsonToken::Null:
    case JsonToken::Undefined:
    case JsonToken::Date:
    case JsonToken::Bytes:
      return true;
    default:
      return false;
  }
}

// Nesting deeper than this many containers is refused by the reader, the writer and
// the tree's copy, so that hostile input can never exhaust the stack.
inline constexpr int JsonMaxDepth = 256;
