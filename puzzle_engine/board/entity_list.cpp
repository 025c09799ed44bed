/*
 * Fills one reusable vector with entities picked from the injected pool, either in live-list order
 * or through a shuffled index table. Each selection clears the previous one, and without a pool
 * the result is empty. The index table is kept between calls.
 */
#include "puzzle_engine/board/entity_list.h"

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/util/list_extensions.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<EntityList>(), true);
}  // namespace

namespace {
// A negative amount is never full, and 0 is full before anything is added.
bool Full(const std::vector<std::shared_ptr<Entity>>& items, std::int32_t amount) {
  return amount >= 0 && static_cast<std::int32_t>(items.size()) >= amount;
}
}  // namespace

std::vector<std::shared_ptr<Entity>>& EntityList::Set(const Filter& filter, std::int32_t amount) {
  items.clear();
  if (!pool || Full(items, amount)) return items;
  // Walks the live vector itself, not the pool's own iterator, so the filter must not add or
  // destroy entities.
  for (const auto& entity : pool->entities) {
    if (!filter || filter(entity)) items.push_back(entity);
    if (Full(items, amount)) break;
  }
  return items;
}

std::vector<std::shared_ptr<Entity>>& EntityList::SetRandom(const Filter& filter, std::int32_t amount) {
  items.clear();
  if (!pool) return items;
  ShuffleIndices(pool->Count());
  if (Full(items, amount)) return items;
  for (std::int32_t index : randomIndices) {
    const auto& entity = (*pool)[index];
    if (!filter || filter(entity)) items.push_back(entity);
    if (Full(items, amount)) break;
  }
  return items;
}

void EntityList::ShuffleIndices(std::int32_t count) {
  // An unchanged count keeps the table, since it still holds each index from 0 to count - 1 once;
  // shuffling it again is enough. A count of 3 starts from 0, 1, 2.
  if (static_cast<std::int32_t>(randomIndices.size()) != count) {
    randomIndices.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    for (std::size_t i = 0; i < randomIndices.size(); ++i) randomIndices[i] = static_cast<std::int32_t>(i);
  }
  ListExtensions::Shuffle(randomIndices);
}

const std::shared_ptr<Entity>& EntityList::operator[](std::int32_t i) const {
  if (i < 0 || i >= Count()) throw engine::ArgumentOutOfRangeException("index");
  return items[static_cast<std::size_t>(i)];
}

std::shared_ptr<Entity> EntityList::Random() const { return ListExtensions::PickRandom(items); }

void EntityList::Dispose() {
  items.clear();
  randomIndices.clear();
}
