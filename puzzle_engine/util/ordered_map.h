#pragma once
// A map that walks its entries in the order their keys were first added, so that what
// reaches output or random draws never depends on hashing. Replacing a value keeps the
// entry's place; a removed key that comes back goes to the end.
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  // Adds or replaces; answers the stored value.
  V& Set(const K& key, V value) {
    if (V* existing = Find(key)) return *existing = std::move(value);
    // A removed entry's index node and key copy take the new key (no allocation while a
    // map keeps about as many entries as it drops).
    if (!spareNodes_.empty()) {
      auto node = std::move(spareNodes_.back());
      spareNodes_.pop_back();
      node.key() = key;
      node.mapped() = entries_.size();
      index_.insert(std::move(node));
    } else {
      index_.emplace(key, entries_.size());
    }
    if (!spareKeys_.empty()) {
      K copy = std::move(spareKeys_.back());
      spareKeys_.pop_back();
      copy = key;
      entries_.emplace_back(std::move(copy), std::move(value));
    } else {
      entries_.emplace_back(key, std::move(value));
    }
    return entries_.back().second;
  }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t at = it->second;
    if (spareNodes_.size() < kSpares) {
      spareNodes_.push_back(index_.extract(it));
      spareKeys_.push_back(std::move(entries_[at].first));
    } else {
      index_.erase(it);
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
    spareNodes_.clear();
    spareKeys_.clear();
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
  }

  const std::vector<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  // Removed entries' nodes and keys; a copy of the map starts without any.
  template <class T>
  struct Spare : std::vector<T> {
    Spare() = default;
    Spare(const Spare&) : std::vector<T>() {}
    Spare(Spare&&) = default;
    Spare& operator=(const Spare&) {
      this->clear();
      return *this;
    }
    Spare& operator=(Spare&&) = default;
  };
  static constexpr std::size_t kSpares = 64;
  std::vector<Entry> entries_;
  std::map<K, std::size_t> index_;
  Spare<typename std::map<K, std::size_t>::node_type> spareNodes_;
  Spare<K> spareKeys_;
};

// The key set of the same kind.
template <class K>
class OrderedSet {
 public:
  bool Contains(const K& key) const { return map_.Contains(key); }
  // False when the key was already there.
  bool Add(const K& key) {
    if (map_.Contains(key)) return false;
    map_.Set(key, true);
    return true;
  }
  bool Remove(const K& key) { return map_.Remove(key); }
  void Clear() { map_.Clear(); }
  std::size_t Count() const { return map_.Count(); }
  std::vector<K> Items() const { return map_.Keys(); }

 private:
  OrderedMap<K, bool> map_;
};
