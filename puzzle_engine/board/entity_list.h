#pragma once
// A reusable, filtered selection of live entities. Set and SetRandom answer the same
// list object every time: copy it before asking again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/kernel/model.h"

class EntityList : public Model, public IDisposable {
 public:
  using Filter = std::function<bool(const std::shared_ptr<Entity>&)>;

  Pool* pool = nullptr;
  std::vector<std::shared_ptr<Entity>> items;
  std::vector<std::int32_t> randomIndices;

  // The accepted live entities, oldest first, at most amount of them (-1: all).
  std::vector<std::shared_ptr<Entity>>& Set(const Filter& filter, std::int32_t amount = -1);
  // The same over the live list in a random order.
  std::vector<std::shared_ptr<Entity>>& SetRandom(const Filter& filter, std::int32_t amount = -1);
  // Rebuilds the permutation when the count changed, then shuffles it in place.
  void ShuffleIndices(std::int32_t count);

  std::int32_t Count() const { return static_cast<std::int32_t>(items.size()); }
  const std::shared_ptr<Entity>& operator[](std::int32_t i) const;
  // One random element of items.
  std::shared_ptr<Entity> Random() const;
  // Newest first, as the pool walks.
  auto begin() const { return items.rbegin(); }
  auto end() const { return items.rend(); }

  void Dispose() override;

 private:
  GAME_INJECT(Model, pool)
};

GAME_TYPE_NAME(EntityList, "EntityList")
