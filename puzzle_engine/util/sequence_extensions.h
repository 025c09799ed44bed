#pragma once
// Queries over sequences of the static class Extensions. Each walks its sequence once, in
// order. Among equal keys the keyed extremes keep the earliest item.
#include <cstdint>
#include <vector>

#include "puzzle_engine/util/item_traits.h"
#include "puzzle_engine/util/sequence.h"

namespace Extensions {

// The position of the first item that holds; -1 when none does.
template <class Seq, class Condition>
std::int32_t FindIndex(const Seq& sequence, Condition&& condition) {
  std::int32_t i = 0;
  for (const auto& item : sequence) {
    if (condition(item)) return i;
    ++i;
  }
  return -1;
}

template <class Seq, class Selector>
std::int32_t MaxIndexBy(const Seq& sequence, Selector&& selector) {
  std::int32_t best = -1, i = 0;
  bool first = true;
  std::remove_cvref_t<decltype(selector(*std::begin(sequence)))> bestKey{};
  for (const auto& item : sequence) {
    auto key = selector(item);
    if (first || item_traits::Compare(key, bestKey) > 0) {
      bestKey = key;
      best = i;
      first = false;
    }
    ++i;
  }
  return best;
}

// The position of the first largest item.
template <class Seq>
std::int32_t MaxIndex(const Seq& sequence) {
  return MaxIndexBy(sequence, [](const auto& item) { return item; });
}

// The sum of the keys, wrapping on overflow.
template <class Seq, class Selector>
std::int32_t SumBy(const Seq& sequence, Selector&& selector) {
  std::uint32_t sum = 0;
  for (const auto& item : sequence) sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(selector(item)));
  return static_cast<std::int32_t>(sum);
}

namespace detail {
template <class Seq, class Selector, class Better>
ItemOf<const Seq> ExtremeBy(const Seq& sequence, Selector&& selector, Better&& better) {
  using T = ItemOf<const Seq>;
  auto it = std::begin(sequence);
  auto end = std::end(sequence);
  if (it == end) return T{};
  T best = *it;
  auto bestKey = selector(best);
  for (++it; it != end; ++it) {
    T item = *it;
    auto key = selector(item);
    if (better(item_traits::Compare(key, bestKey))) {
      best = std::move(item);
      bestKey = std::move(key);
    }
  }
  return best;
}
}  // namespace detail

template <class Seq, class Selector>
ItemOf<const Seq> MaxBy(const Seq& sequence, Selector&& selector) {
  return detail::ExtremeBy(sequence, selector, [](int c) { return c > 0; });
}

template <class Seq, class Selector>
ItemOf<const Seq> MinBy(const Seq& sequence, Selector&& selector) {
  return detail::ExtremeBy(sequence, selector, [](int c) { return c < 0; });
}

// The first item with the smallest (key1, key2); the second key is asked only of items
// whose first key is not above the best one.
template <class Seq, class Selector1, class Selector2>
ItemOf<const Seq> MinBy(const Seq& sequence, Selector1&& selector1, Selector2&& selector2) {
  using T = ItemOf<const Seq>;
  auto it = std::begin(sequence);
  auto end = std::end(sequence);
  if (it == end) return T{};
  T best = *it;
  auto best1 = selector1(best);
  auto best2 = selector2(best);
  for (++it; it != end; ++it) {
    T item = *it;
    auto key1 = selector1(item);
    int c1 = item_traits::Compare(key1, best1);
    if (c1 > 0) continue;
    auto key2 = selector2(item);
    if (c1 < 0 || item_traits::Compare(key2, best2) < 0) {
      best = std::move(item);
      best1 = std::move(key1);
      best2 = std::move(key2);
    }
  }
  return best;
}

namespace detail {
template <class Seq, class T>
bool Contains(const Seq& sequence, const T& value) {
  for (const auto& item : sequence)
    if (item == value) return true;
  return false;
}
}  // namespace detail

template <class Super, class Sub>
bool ContainsAll(const Super& superset, const Sub& subset) {
  for (const auto& item : subset)
    if (!detail::Contains(superset, item)) return false;
  return true;
}

template <class Super, class Sub>
bool ContainsAny(const Super& superset, const Sub& subset) {
  for (const auto& item : subset)
    if (detail::Contains(superset, item)) return true;
  return false;
}

namespace detail {
template <class Held, class KeySelector>
Generator<ItemOf<Held>> DistinctWalk(std::shared_ptr<Held> source, KeySelector selector) {
  std::vector<std::remove_cvref_t<decltype(selector(*std::begin(*source)))>> seen;
  for (const auto& item : *source) {
    auto key = selector(item);
    if (Contains(seen, key)) continue;
    seen.push_back(std::move(key));
    co_yield item;
  }
}
}  // namespace detail

// Lazily, the first item of each key, in order; every walk starts with no key seen. A
// sequence given as a variable is read when walked (it must outlive the walks).
template <class Seq, class KeySelector>
Sequence<ItemOf<std::remove_cvref_t<Seq>>> DistinctBy(Seq&& sequence, KeySelector keySelector) {
  auto held = item_traits::Hold(std::forward<Seq>(sequence));
  return Sequence<ItemOf<std::remove_cvref_t<Seq>>>(
      [held, keySelector] { return detail::DistinctWalk(held, keySelector); });
}

// The collection itself, or an empty one when it is missing.
template <class C>
const C& AsEmptyIfNull(const C* sequence) {
  static const C empty{};
  return sequence ? *sequence : empty;
}

template <class C>
bool IsNullOrEmptyCollection(const C* collection) {
  return !collection || std::begin(*collection) == std::end(*collection);
}

template <class Seq, class Action>
void ForEach(const Seq& sequence, Action&& action) {
  for (const auto& item : sequence) action(item);
}

namespace detail {
template <class T>
Generator<T> Once(T item) {
  co_yield item;
}
}  // namespace detail

// Lazily, a sequence holding just the item.
template <class T>
Sequence<T> ToEnumerable(const T& item) {
  return Sequence<T>([item] { return detail::Once(item); });
}

}  // namespace Extensions
