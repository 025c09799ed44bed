/*
 * Gives containers and scalars one list of kinds with fixed numbers, and declares the lookup of a
 * kind's name.
 */
#pragma once
// The kind of a tree token.
#include <string_view>

enum class STokenType : int {
  None = 0,
  Object = 1,
  Array = 2,
  Constructor = 3,
  Property = 4,
  Comment = 5,
  Integer = 6,
  Float = 7,
  String = 8,
  Boolean = 9,
  Null = 10,
  Undefined = 11,
  Date = 12,
  Raw = 13,
  Bytes = 14,
  Guid = 15,
  Uri = 16,
  TimeSpan = 17,
};

std::string_view STokenTypeName(STokenType type);
