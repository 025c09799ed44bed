#pragma once
// A list of items that belongs to a class-wide registry per element type, so that an
// item can be taken out of every group at once (the board's moving entities). A group
// walks from its last item to its first, and the item just yielded (or any later one)
// may be removed during the walk without disturbing it.
//
// The registry lists every live group of T in construction order; a group leaves it
// when it is destroyed.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/runtime/exceptions.h"

template <class T>
class Group {
 public:
  Group() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
  }
  ~Group() { std::erase(Registry(), this); }
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  // Appends even when an equal item is already there.
  void Add(const T& item) { items.push_back(item); }
  // Removes the first equal item, if any.
  bool Remove(const T& item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return false;
    items.erase(it);
    return true;
  }
  // Appends only when no equal item is there.
  void Ensure(const T& item) {
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(items.size()); }
  void Clear() { items.clear(); }

  T& operator[](std::int32_t i) { return items[Checked(i)]; }
  const T& operator[](std::int32_t i) const { return items[Checked(i)]; }

  static void RemoveFromAllGroups(const T& item) {
    for (Group* group : Registry()) group->Remove(item);
  }
  static void ClearAll() {
    for (Group* group : Registry()) group->Clear();
  }
  // Every live group of T, in construction order.
  static const std::vector<Group*>& groups() { return Registry(); }

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    const T& operator*() const { return *current_; }
    const T* operator->() const { return &*current_; }
    iterator& operator++() {
      Read(index_ - 1);
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.index_ < 0; }

   private:
    friend class Group;
    explicit iterator(const Group* group) : group_(group) { Read(group->Count() - 1); }
    void Read(std::int32_t index) {
      index_ = index;
      if (index_ >= 0)
        current_ = (*group_)[index_];
      else
        current_.reset();
    }
    const Group* group_ = nullptr;
    std::int32_t index_ = -1;
    std::optional<T> current_;
  };
  iterator begin() const { return iterator(this); }
  std::default_sentinel_t end() const { return {}; }

  std::vector<T> items;

 private:
  std::size_t Checked(std::int32_t i) const {
    if (i < 0 || i >= Count()) throw engine::IndexOutOfRangeException();
    return static_cast<std::size_t>(i);
  }
  static std::vector<Group*>& Registry() {
    static std::vector<Group*> all;
    return all;
  }
};
