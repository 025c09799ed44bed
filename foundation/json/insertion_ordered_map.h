#pragma once
// A map that keeps its keys in the order they were first added: replacing a value keeps
// the entry's place. Stored models whose order is visible to players (friends lists) use it;
// it reads and writes as a JSON object like std::map.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/json/json_type_info.h"

template <class K, class V>
class InsertionOrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }
  // The value of the key, added at the end (default-made) when there is none.
  V& operator[](const K& key) {
    auto found = index_.find(key);
    if (found != index_.end()) return entries_[found->second].second;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  // Replaces the value in place, or adds the entry at the end.
  void insert_or_assign(const K& key, V value) { (*this)[key] = std::move(value); }
  const V* find(const K& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
  }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  bool operator==(const InsertionOrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t> index_;
};

namespace json_detail {
template <class K, class V>
struct MapTraits<InsertionOrderedMap<K, V>> {
  static constexpr bool value = true;
  using key = K;
  using mapped = V;
};
}  // namespace json_detail
