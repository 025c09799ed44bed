#pragma once
// What the grid helpers need of a cell type: whether a cell is empty (only handles and
// optionals can be), and its text in a debug dump. Specialise GridCellText for a type whose
// dump differs from its ToString (entities print their definition and colour number).
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

template <class T>
struct GridCellText {
  static std::string Of(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
      char buffer[32];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
      return std::string(buffer, result.ptr);
    } else if constexpr (std::is_arithmetic_v<T>) {
      return std::to_string(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(value);
    } else {
      return value.ToString();
    }
  }
};

namespace cell_traits {

template <class T>
struct Handle : std::false_type {};
template <class U>
struct Handle<std::shared_ptr<U>> : std::true_type {
  using element = U;
};
template <class U>
struct Handle<U*> : std::true_type {
  using element = U;
};
template <class U>
struct Handle<std::optional<U>> : std::true_type {
  using element = U;
};

template <class T>
bool IsEmpty(const T& cell) {
  if constexpr (Handle<T>::value)
    return !cell;
  else
    return false;
}

// "x" for an empty cell.
template <class T>
std::string Text(const T& cell) {
  if constexpr (Handle<T>::value) {
    if (!cell) return "x";
    return GridCellText<std::remove_cv_t<typename Handle<T>::element>>::Of(*cell);
  } else {
    return GridCellText<T>::Of(cell);
  }
}

}  // namespace cell_traits
