/*
 * Turns values into log text. ObjectToString picks the first branch that fits the static type, and
 * the container helpers call it back for their elements, so an optional inside a vector inside a
 * map comes out right. The helpers write elements without brackets, and ObjectToString adds those.
 */
#pragma once
// How the severity logger writes a value: none as "<NULL>", dictionaries and other
// sequences in brackets with their elements, everything else as its own text.
//
//   ObjectToString(std::vector<std::optional<int>>{1, 2, std::nullopt})  ->  "[ 1, 2, <NULL> ]"
//   ObjectToString(std::map<std::string, int>{})                         ->  "[ <EMPTY> ]"
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/runtime/format.h"

namespace Utilities {

inline constexpr std::string_view NULL_TEXT = "<NULL>";  // "NULL" is a macro in C++
inline constexpr std::string_view EMPTY = "<EMPTY>";
inline constexpr std::string_view NOTHING = "<NOTHING_TO_LOG>";

namespace detail {

// Strings can be iterated too; excluding them from Sequence keeps them from being written
// character by character.
template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view>;

template <class T>
concept Sequence = !TextLike<T> && requires(const T& t) {
  std::begin(t);
  std::end(t);
};

// A map has both member types. A set has only key_type, so it is written as a plain sequence.
template <class T>
concept Dictionary = Sequence<T> && requires {
  typename T::key_type;
  typename T::mapped_type;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

}  // namespace detail

// Declared ahead of its definition because the container helpers below call it for their elements,
// and it calls them in turn.
template <class T>
std::string ObjectToString(const T& value);

template <class Seq>
std::string EnumerableToString(const Seq* sequence) {
  if (!sequence) return std::string(NULL_TEXT);
  std::string out;
  // Does two jobs: it holds back the separator before the first element, and if still true after
  // the loop it shows that the container was empty, without needing size().
  bool first = true;
  for (const auto& element : *sequence) {
    if (!first) out += ", ";
    out += ObjectToString(element);
    first = false;
  }
  return first ? std::string(EMPTY) : out;
}
// Without the constraint, a pointer to a non-const container would match this overload better than
// the pointer one, which has to add const.
template <class Seq>
  requires detail::Sequence<Seq>
std::string EnumerableToString(const Seq& sequence) {
  return EnumerableToString(&sequence);
}

template <class Dict>
std::string DictToString(const Dict* dictionary) {
  if (!dictionary) return std::string(NULL_TEXT);
  std::string out;
  bool first = true;
  for (const auto& [key, value] : *dictionary) {
    if (!first) out += ", ";
    out += ObjectToString(key) + ": " + ObjectToString(value);
    first = false;
  }
  return first ? std::string(EMPTY) : out;
}
template <class Dict>
  requires detail::Dictionary<Dict>
std::string DictToString(const Dict& dictionary) {
  return DictToString(&dictionary);
}

template <class T>
std::string ObjectToString(const T& value) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return std::string(NULL_TEXT);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    // Has to come before the TextLike branch, which would build a string_view from a null pointer.
    return value ? std::string(value) : std::string(NULL_TEXT);
  } else if constexpr (detail::TextLike<T>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_pointer_v<T> || detail::IsSmartPointer<T>::value) {
    return value ? ObjectToString(*value) : std::string(NULL_TEXT);
  } else if constexpr (detail::IsOptional<T>::value) {
    return value ? ObjectToString(*value) : std::string(NULL_TEXT);
  } else if constexpr (detail::Dictionary<T>) {
    // Dictionaries are sequences as well, so this test must precede the Sequence one or the pairs
    // would not be written as "key: value".
    return "[ " + DictToString(&value) + " ]";
  } else if constexpr (detail::Sequence<T>) {
    return "[ " + EnumerableToString(&value) + " ]";
  } else {
    return engine::ToDisplayString(value);
  }
}

}  // namespace Utilities
