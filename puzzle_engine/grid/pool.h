#pragma once
// Class-wide free lists that recycle objects and lists, so that per-frame work reuses its
// records instead of allocating. The last one released is the first reused; nothing is
// ever dropped. Named apart from the board's entity pool.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "puzzle_engine/grid/poolable.h"

namespace Pooling {

template <class T>
class Pool {
  static_assert(std::is_base_of_v<IPoolable, T>, "pooled objects implement IPoolable");

 public:
  static std::shared_ptr<T> Create() {
    auto& free = items();
    if (free.empty()) return std::make_shared<T>();
    auto item = std::move(free.back());
    free.pop_back();
    return item;
  }
  // Clears the object and keeps it for reuse. Releasing an object that is already free is
  // ignored: it would hand the same object to two later users.
  static void Release(std::shared_ptr<T> item) {
    if (!item) return;
    auto& free = items();
    if (std::find(free.begin(), free.end(), item) != free.end()) return;
    item->Clear();
    free.push_back(std::move(item));
  }
  static std::vector<std::shared_ptr<T>>& items() {
    static std::vector<std::shared_ptr<T>> free;
    return free;
  }
};

template <class T>
class ListPool {
 public:
  static std::shared_ptr<std::vector<T>> Create() {
    auto& free = items();
    if (free.empty()) return std::make_shared<std::vector<T>>();
    auto list = std::move(free.back());
    free.pop_back();
    return list;
  }
  // Empties the list and keeps it for reuse; a list that is already free is ignored.
  static void Release(std::shared_ptr<std::vector<T>> list) {
    if (!list) return;
    auto& free = items();
    if (std::find(free.begin(), free.end(), list) != free.end()) return;
    list->clear();
    free.push_back(std::move(list));
  }
  static std::vector<std::shared_ptr<std::vector<T>>>& items() {
    static std::vector<std::shared_ptr<std::vector<T>>> free;
    return free;
  }
};

}  // namespace Pooling
