#pragma once
// The live entities of the board, in the order they were added, and the only way
// entities are made and destroyed. Walking the pool goes from the newest entity to the
// oldest; the entity being visited (or one already visited) may be destroyed meanwhile,
// and entities added during the walk are not visited.
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/idisposable.h"

class Pool : public IDisposable {
 public:
  // Destroyed entities kept for reuse: none, so every entity is new and has a new id.
  static constexpr std::int32_t maxPoolSize = 0;

  std::vector<std::shared_ptr<Entity>> pool;      // the free list
  std::vector<std::shared_ptr<Entity>> entities;  // the live list

  // A reused or new entity, published in the live list when asked (callers that build
  // the entity first pass false and Add it themselves).
  std::shared_ptr<Entity> CreateEntity(bool addToEntityList = true);
  // Publishes the entity, stamping the game time it joined.
  void Add(const std::shared_ptr<Entity>& entity);
  // Off the live list and out of every entity group; its move stops and its links to
  // other entities and its pending actions are dropped. The view is the caller's to
  // release.
  void DestroyEntity(const std::shared_ptr<Entity>& entity);
  // Destroys every live entity's view object and empties the live list.
  void Clear();
  void Dispose() override;

  std::int32_t Count() const { return static_cast<std::int32_t>(entities.size()); }
  const std::shared_ptr<Entity>& operator[](std::int32_t i) const;
  void Set(std::int32_t i, std::shared_ptr<Entity> entity);

  class iterator {
   public:
    using value_type = std::shared_ptr<Entity>;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    const std::shared_ptr<Entity>& operator*() const { return current_; }
    iterator& operator++() {
      Read(index_ - 1);
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.index_ < 0; }

   private:
    friend class Pool;
    explicit iterator(const Pool* owner) : pool_(owner) { Read(owner->Count() - 1); }
    void Read(std::int32_t index) {
      // Entities destroyed since the last step shorten the list: continue below them.
      if (index >= pool_->Count()) index = pool_->Count() - 1;
      index_ = index;
      current_ = index_ >= 0 ? pool_->entities[static_cast<std::size_t>(index_)] : nullptr;
    }
    const Pool* pool_ = nullptr;
    std::int32_t index_ = -1;
    std::shared_ptr<Entity> current_;
  };
  iterator begin() const { return iterator(this); }
  std::default_sentinel_t end() const { return {}; }
};

GAME_TYPE_NAME(Pool, "Pool")
