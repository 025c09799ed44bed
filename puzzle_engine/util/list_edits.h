#pragma once
// List edits and picks of the static class Extensions.
#include <cstdint>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/util/board_random.h"
#include "puzzle_engine/util/item_traits.h"

namespace Extensions {

// Empties target and appends every item of source in order.
template <class T, class Seq>
std::vector<T>& Set(std::vector<T>& target, const Seq& source) {
  std::vector<T> items;
  for (const auto& item : source) items.push_back(item);
  target = std::move(items);
  return target;
}

template <class T>
std::vector<T>& SetEntriesToDefault(std::vector<T>& list) {
  for (auto& entry : list) entry = T{};
  return list;
}

// Appends newly made items, or removes the last ones, until the list holds count items.
template <class T>
std::vector<T>& EnsureAmount(std::vector<T>& list, std::int32_t count) {
  while (static_cast<std::int32_t>(list.size()) < count) list.push_back(item_traits::NewItem<T>());
  while (static_cast<std::int32_t>(list.size()) > count) list.pop_back();
  return list;
}

// Appends item unless an equal one is already there.
template <class T>
void Ensure(std::vector<T>& list, const T& item) {
  for (const auto& existing : list)
    if (existing == item) return;
  list.push_back(item);
}

// Consecutive runs of chunkLength items; the last holds what is left. A chunk length
// below 1 would never end, so it is refused.
template <class T>
std::vector<std::vector<T>> Split(const std::vector<T>& list, std::int32_t chunkLength) {
  if (chunkLength < 1) throw engine::ArgumentOutOfRangeException("chunkLength", "The chunk length must be at least 1.");
  std::vector<std::vector<T>> runs;
  for (std::size_t p = 0; p < list.size(); p += static_cast<std::size_t>(chunkLength)) {
    std::size_t end = std::min(list.size(), p + static_cast<std::size_t>(chunkLength));
    runs.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(p), list.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return runs;
}

// The item at one draw over the count; the default (and no draw) for an empty list.
template <class T>
T Random(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<std::size_t>(BoardDraw(static_cast<std::int32_t>(list.size())))];
}

}  // namespace Extensions
