#pragma once
// The standard text of a value, as messages show it: numbers, flags and texts by the
// platform's invariant rules, objects by their own ToString or operator<<, pointers by
// what they point at, an empty reference as the empty text; a value with no text of its
// own shows its type's full name. A routine value shows the plain value it holds.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/format.h"
#include "engine/runtime/type_name.h"
#include "foundation/routines/routine_value.h"

namespace ValueText {

// A plain number, flag, character, text, date or span by its own text; anything else
// (nothing, a wait, a routine, a plain value of another kind) as the empty text.
std::string OfValue(const engine::Value& value);

template <class T>
concept Writable = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_convertible_v<const T&, std::string_view> ||
                   requires(const T& v) { { v.ToString() } -> std::convertible_to<std::string>; } ||
                   requires(const T& v, std::ostream& os) { os << v; };

template <class T>
std::string Of(const T& value) {
  if constexpr (std::is_same_v<T, engine::Value>) {
    return OfValue(value);
  } else if constexpr (RoutineValue::SharedPtrTraits<T>::value || std::is_pointer_v<T>) {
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

// The full type name messages show for T: its registered name; for a pointer, the name of
// what it points at (a reference type's name); "System.Object" for any routine value.
template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, engine::Value>) {
    return "System.Object";
  } else if constexpr (engine::HasTypeName<T>) {
    return engine::FullTypeName<T>();
  } else if constexpr (RoutineValue::SharedPtrTraits<T>::value) {
    return TypeName<std::remove_cv_t<typename RoutineValue::SharedPtrTraits<T>::Element>>();
  } else if constexpr (std::is_pointer_v<T>) {
    return TypeName<std::remove_cv_t<std::remove_pointer_t<T>>>();
  } else {
    return engine::FullTypeName<T>();  // fails to compile: give T a name with GAME_TYPE_NAME
  }
}

}  // namespace ValueText
