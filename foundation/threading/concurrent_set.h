#pragma once
// A set guarded by a reader-writer lock. Enumeration works on a copy taken under the
// lock, so later changes never disturb it. Elements keep their insertion order.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/runtime/exceptions.h"

template <class T>
class ConcurrentSet {
 public:
  ConcurrentSet() = default;
  template <class Sequence>
  explicit ConcurrentSet(const Sequence& elements) {
    for (const auto& e : elements) AddUnlocked(e);
  }
  ConcurrentSet(std::initializer_list<T> elements) {
    for (const auto& e : elements) AddUnlocked(e);
  }

  void Add(const T& element) {
    std::unique_lock lock(rwLock);
    AddUnlocked(element);
  }
  bool Remove(const T& element) {
    std::unique_lock lock(rwLock);
    if (!members_.erase(element)) return false;
    order_.erase(std::find(order_.begin(), order_.end(), element));
    return true;
  }
  void Clear() {
    std::unique_lock lock(rwLock);
    members_.clear();
    order_.clear();
  }
  bool Contains(const T& element) const {
    std::shared_lock lock(rwLock);
    return members_.count(element) != 0;
  }
  std::size_t Count() const {
    std::shared_lock lock(rwLock);
    return order_.size();
  }
  // Copies the elements into `array` from `index` on.
  void CopyTo(std::span<T> array, std::size_t index) const {
    std::shared_lock lock(rwLock);
    if (index > array.size()) throw engine::ArgumentOutOfRangeException("arrayIndex");
    if (array.size() - index < order_.size())
      throw engine::ArgumentException("Destination array is not long enough to copy all the items in the collection.");
    std::copy(order_.begin(), order_.end(), array.begin() + static_cast<std::ptrdiff_t>(index));
  }
  bool IsReadOnly() const { return false; }

  // The elements present now; taken under the write lock, as enumeration is.
  std::vector<T> Snapshot() const {
    std::unique_lock lock(rwLock);
    return order_;
  }
  // Range-for enumerates a snapshot.
  struct Enumeration {
    std::vector<T> items;
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
  };
  Enumeration GetEnumerator() const { return Enumeration{Snapshot()}; }

 private:
  void AddUnlocked(const T& element) {
    if (members_.insert(element).second) order_.push_back(element);
  }

  mutable std::shared_mutex rwLock;
  std::unordered_set<T> members_;
  std::vector<T> order_;
};
