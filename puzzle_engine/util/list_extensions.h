#pragma once
// The static class ListExtensions: list edits, first/last/pop queries, random picks and
// shuffles. Random picks draw from the board's shared generator in the stated number and
// order: a replay makes the same picks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/util/board_random.h"

namespace ListExtensions {

template <class T>
std::vector<T> Clone(const std::vector<T>& list) {
  return list;
}

template <class T, class Predicate>
bool RemoveFirst(std::vector<T>& list, Predicate&& predicate) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (predicate(*it)) {
      list.erase(it);
      return true;
    }
  return false;
}

// The only operation that accepts a missing list.
template <class T, class Predicate>
T First(const std::vector<T>* list, Predicate&& predicate) {
  if (list)
    for (const auto& item : *list)
      if (predicate(item)) return item;
  return T{};
}

template <class T>
T FirstOrDefault(const std::vector<T>& list) {
  return list.empty() ? T{} : list.front();
}

template <class T, class Predicate>
T FirstOrDefault(const std::vector<T>& list, Predicate&& predicate) {
  return First(&list, predicate);
}

template <class T>
T Last(const std::vector<T>& list) {
  return list.empty() ? T{} : list.back();
}

// Removes and returns the item at index; the default when index is past the end. A
// negative index fails before anything changes.
template <class T>
T Pop(std::vector<T>& list, std::int32_t index) {
  if (index < 0) throw engine::IndexOutOfRangeException();
  if (static_cast<std::size_t>(index) >= list.size()) return T{};
  T item = std::move(list[static_cast<std::size_t>(index)]);
  list.erase(list.begin() + index);
  return item;
}

template <class T>
T PopFirst(std::vector<T>& list) {
  return list.empty() ? T{} : Pop(list, 0);
}

template <class T>
T PopLast(std::vector<T>& list) {
  if (list.empty()) return T{};
  T item = std::move(list.back());
  list.pop_back();
  return item;
}

// Swaps the two items when the indexes differ and both are in range; otherwise nothing.
template <class T>
void SwitchPlaces(std::vector<T>& list, std::int32_t indexOne, std::int32_t indexTwo) {
  auto count = static_cast<std::int32_t>(list.size());
  if (indexOne == indexTwo || indexOne < 0 || indexTwo < 0 || indexOne >= count || indexTwo >= count) return;
  std::swap(list[static_cast<std::size_t>(indexOne)], list[static_cast<std::size_t>(indexTwo)]);
}

// One draw over the count (none for an empty list, which gives the default).
template <class T>
T PickRandom(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<std::size_t>(BoardDraw(static_cast<std::int32_t>(list.size())))];
}

template <class T>
T PopRandom(std::vector<T>& list) {
  if (list.empty()) return T{};
  return Pop(list, BoardDraw(static_cast<std::int32_t>(list.size())));
}

// Draws over count, count - 1, …, 2, settling the last position first.
template <class T>
void Shuffle(std::vector<T>& list) {
  auto n = static_cast<std::int32_t>(list.size());
  while (n > 1) {
    std::int32_t k = BoardDraw(n);
    --n;
    std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
  }
}

// Shuffles a copy (count - 1 draws, whatever the predicate answers) and returns its first
// item that holds; the list itself is not changed.
template <class T, class Predicate>
T FindRandom(const std::vector<T>& list, Predicate&& predicate) {
  std::vector<T> copy = list;
  Shuffle(copy);
  for (const auto& item : copy)
    if (predicate(item)) return item;
  return T{};
}

template <class T>
std::vector<T> SubArray(const std::vector<T>& array, std::int32_t from, std::int32_t length) {
  auto size = static_cast<std::int64_t>(array.size());
  if (from < 0 || static_cast<std::int64_t>(from) + length > size)
    throw engine::ArgumentOutOfRangeException({}, "Sub array from '" + std::to_string(from) + "' size '" +
                                                      std::to_string(length) + "' does not fit array of size '" +
                                                      std::to_string(size) + "'");
  if (length < 0) throw engine::OverflowException();
  return std::vector<T>(array.begin() + from, array.begin() + from + length);
}

}  // namespace ListExtensions
