#pragma once
// The standard text of a value, as messages show it: numbers, flags and texts by the
// platform's invariant rules, objects by their own ToString or operator<<, pointers by
// what they point at, an empty reference as the empty text; a value with no text of its
// own shows its type's full name.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/format.h"
#include "engine/runtime/type_name.h"
#include "foundation/routines/routine_value.h"

namespace ValueText {

template <class T>
concept Writable = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_convertible_v<const T&, std::string_view> ||
                   requires(const T& v) { { v.ToString() } -> std::convertible_to<std::string>; } ||
                   requires(const T& v, std::ostream& os) { os << v; };

template <class T>
std::string Of(const T& value) {
  if constexpr (RoutineValue::SharedPtrTraits<T>::value || std::is_pointer_v<T>) {
    if (!value) return {};
    return Of(*value);
  } else if constexpr (Writable<T>) {
    return engine::ToDisplayString(value);
  } else if constexpr (engine::HasTypeName<T>) {
    return engine::FullTypeName<T>();
  } else {
    return {};
  }
}

}  // namespace ValueText
