#pragma once
// Array helpers of the static class Extensions (arrays are std::vector).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/util/item_traits.h"

namespace Extensions {

template <class T>
std::vector<T>& Clear(std::vector<T>& array) {
  for (auto& element : array) element = T{};
  return array;
}

// Swaps two elements; an index outside the array fails before anything changes.
template <class T>
std::vector<T>& Switch(std::vector<T>& array, std::int32_t aIndex, std::int32_t bIndex) {
  auto size = static_cast<std::int32_t>(array.size());
  if (aIndex < 0 || aIndex >= size || bIndex < 0 || bIndex >= size) throw engine::IndexOutOfRangeException();
  std::swap(array[static_cast<std::size_t>(aIndex)], array[static_cast<std::size_t>(bIndex)]);
  return array;
}

// The old elements (a missing array counts as empty), then assignWith up to newLength.
template <class T>
std::vector<T> CreateExpandedArray(const std::vector<T>* array, std::int32_t newLength, const T& assignWith) {
  std::size_t old = array ? array->size() : 0;
  if (newLength < 0) throw engine::OverflowException();
  if (static_cast<std::size_t>(newLength) < old)
    throw engine::ArgumentException("Destination array was not long enough. Check destIndex and length, and the array's lower bounds.");
  std::vector<T> out(static_cast<std::size_t>(newLength), assignWith);
  for (std::size_t i = 0; i < old; ++i) out[i] = (*array)[i];
  return out;
}
template <class T>
std::vector<T> CreateExpandedArray(const std::vector<T>& array, std::int32_t newLength, const T& assignWith) {
  return CreateExpandedArray(&array, newLength, assignWith);
}

// The first (length - shrinkBy) elements; shrinkBy must lie in 0..length.
template <class T>
std::vector<T> CreateShrinkedArray(const std::vector<T>& array, std::int32_t shrinkBy) {
  auto length = static_cast<std::int64_t>(array.size()) - shrinkBy;
  if (length < 0) throw engine::OverflowException();
  if (shrinkBy < 0)
    throw engine::ArgumentException("Source array was not long enough. Check srcIndex and length, and the array's lower bounds.");
  return std::vector<T>(array.begin(), array.begin() + static_cast<std::ptrdiff_t>(length));
}

// The sequence's items, or useIfNull itself when the sequence is missing.
template <class Seq>
std::vector<ItemOf<const Seq>> ToArray(const Seq* sequence, std::vector<ItemOf<const Seq>> useIfNull) {
  if (!sequence) return useIfNull;
  std::vector<ItemOf<const Seq>> out;
  for (const auto& item : *sequence) out.push_back(item);
  return out;
}

// The path with exactly the one separator at its end.
inline std::string EnsureTrailingDirectorySeparatorChar(std::string path, char separator) {
  if (!path.empty() && path.back() == separator) return path;
  path.push_back(separator);
  return path;
}

}  // namespace Extensions
