#pragma once
// A set of board entities that walks in the order they were added (the order reaches
// scoring and effects, so it never depends on hashing). Entities are told apart by
// identity.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

class Entity;

class EntitySet {
 public:
  EntitySet() = default;

  // False when the entity was already in the set.
  bool Add(const std::shared_ptr<Entity>& entity) {
    if (!index_.insert(entity.get()).second) return false;
    items_.push_back(entity);
    return true;
  }
  bool Remove(const std::shared_ptr<Entity>& entity) {
    if (index_.erase(entity.get()) == 0) return false;
    items_.erase(std::find(items_.begin(), items_.end(), entity));
    return true;
  }
  bool Contains(const std::shared_ptr<Entity>& entity) const { return index_.count(entity.get()) != 0; }
  void Clear() {
    items_.clear();
    index_.clear();
  }
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<std::shared_ptr<Entity>>& items() const { return items_; }

 private:
  std::vector<std::shared_ptr<Entity>> items_;
  std::unordered_set<const Entity*> index_;  // membership only; never walked
};
