#pragma once
// What the list and sequence helpers need to know of an element type: its default (the
// empty value), a newly made item, and how keys compare.
#include <cmath>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

template <class Seq>
using ItemOf = std::remove_cvref_t<decltype(*std::begin(std::declval<Seq&>()))>;

namespace item_traits {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
  using element = U;
};

// A newly made item: a new object for object handles, the default for values.
template <class T>
T NewItem() {
  if constexpr (IsSharedPtr<T>::value)
    return std::make_shared<typename IsSharedPtr<T>::element>();
  else
    return T{};
}

// The keys' natural order as -1, 0 or 1; a floating-point not-a-number counts as smaller
// than every number and equal to itself.
template <class K>
int Compare(const K& a, const K& b) {
  if constexpr (std::is_floating_point_v<K>) {
    bool an = std::isnan(a), bn = std::isnan(b);
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  }
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

// Holds a sequence for a lazy walk: an lvalue by reference (it must outlive the walk, and
// its later changes are seen), a temporary by value.
template <class Seq>
std::shared_ptr<std::remove_cvref_t<Seq>> Hold(Seq&& seq) {
  using Plain = std::remove_cvref_t<Seq>;
  if constexpr (std::is_lvalue_reference_v<Seq>)
    return std::shared_ptr<Plain>(std::shared_ptr<void>(), const_cast<Plain*>(&seq));
  else
    return std::make_shared<Plain>(std::move(seq));
}

}  // namespace item_traits
