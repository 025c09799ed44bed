#pragma once
// Stable full and short type names for messages and keys (never typeid().name()).
// A type gets its name with GAME_TYPE_NAME(Type, "Namespace.Name") at namespace scope
// (outside any namespace), or by specialising engine::TypeNameOf for templates.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

template <class T>
struct TypeNameOf;  // specialise with: static std::string Full();

template <class T>
concept HasTypeName = requires { { TypeNameOf<T>::Full() } -> std::convertible_to<std::string>; };

template <class T>
std::string FullTypeName() {
  static_assert(HasTypeName<T>, "give this type a name with GAME_TYPE_NAME");
  return TypeNameOf<T>::Full();
}

// The name without its namespace ("System.Int32" -> "Int32"); generic arguments are kept.
inline std::string ShortTypeNameOf(std::string_view full) {
  auto generic = full.find('`');
  auto head = full.substr(0, generic);
  auto dot = head.rfind('.');
  return std::string(dot == std::string_view::npos ? full : full.substr(dot + 1));
}

template <class T>
std::string ShortTypeName() {
  return ShortTypeNameOf(FullTypeName<T>());
}

}  // namespace engine

#define GAME_TYPE_NAME(Type, FullName)             \
  template <>                                      \
  struct engine::TypeNameOf<Type> {                \
    static std::string Full() { return FullName; } \
  };

GAME_TYPE_NAME(bool, "System.Boolean")
GAME_TYPE_NAME(char, "System.Char")
GAME_TYPE_NAME(std::int8_t, "System.SByte")
GAME_TYPE_NAME(std::uint8_t, "System.Byte")
GAME_TYPE_NAME(std::int16_t, "System.Int16")
GAME_TYPE_NAME(std::uint16_t, "System.UInt16")
GAME_TYPE_NAME(std::int32_t, "System.Int32")
GAME_TYPE_NAME(std::uint32_t, "System.UInt32")
GAME_TYPE_NAME(std::int64_t, "System.Int64")
GAME_TYPE_NAME(std::uint64_t, "System.UInt64")
GAME_TYPE_NAME(float, "System.Single")
GAME_TYPE_NAME(double, "System.Double")
GAME_TYPE_NAME(std::string, "System.String")
