/*
 * Keeps one matrix of entity pointers per layer and answers what stands on a cell. Update rebuilds
 * the whole index from the pool's live list; SetEntity and SetEntityLayer patch single slots, and
 * such a patch lasts until the next rebuild. The lookups that test the position first return
 * nothing for a cell outside, while Slot leaves that check to the matrix.
 */
#include "puzzle_engine/board/grid.h"

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/grid/vector_extensions.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Grid>(), true);
}  // namespace

Grid::Grid(std::array<EntityMatrix, layerCount> layers) : entities(std::move(layers)) {
  size = entities[0].isSet() ? entities[0].size : IntVector2();
  // The bounds are inclusive: a 4 by 2 Field matrix gives (0, 0) to (3, 1).
  bounds = IntBound{IntVector2(0, 0), IntVector2(size.x - 1, size.y - 1)};
}

std::size_t Grid::LayerIndex(Layer layer) {
  // Compared as a signed number, so that a negative layer is refused too and the cast to
  // std::size_t cannot turn it into a huge index.
  auto index = static_cast<std::int32_t>(layer);
  if (index < 0 || index >= layerCount) throw engine::IndexOutOfRangeException();
  return static_cast<std::size_t>(index);
}

std::shared_ptr<Entity>& Grid::Slot(Layer layer, IntVector2 p) const { return entities[LayerIndex(layer)][p]; }

void Grid::Initialize(IntVector2 newSize) {
  // The size goes in first because Update tests every move target against it.
  size = newSize;
  for (auto& layer : entities) layer = EntityMatrix(size.x, size.y);
  Update();
}

void Grid::Update() {
  for (auto& layer : entities)
    if (layer.isSet()) layer.Clear();
  if (!pool) return;
  for (const auto& entity : pool->entities) {
    // Must come before the matrix access, which throws outside the grid. On a 3 by 4 board a
    // target of (-1, 0) is skipped and its entity stays in the pool.
    if (!IsValidPosition(entity->move.target)) continue;
    auto index = static_cast<std::int32_t>(entity->layer);
    if (index < 0 || index >= layerCount) continue;
    entities[static_cast<std::size_t>(index)][entity->move.target] = entity;
  }
}

std::shared_ptr<Entity> Grid::GetEntityIfValid(Layer layer, IntVector2 p) const {
  if (!IsValidPosition(p)) return nullptr;
  return Slot(layer, p);
}

std::shared_ptr<Entity> Grid::GetItem(engine::Vector2 position) const {
  return GetItemIfValid(VectorExtensions::Round(position));
}

std::shared_ptr<Entity> Grid::GetLowestEntityIfValid(IntVector2 p) const {
  if (!IsValidPosition(p)) return nullptr;
  for (Layer layer : {Layer::Field, Layer::Item, Layer::Cover})
    if (const auto& e = Slot(layer, p)) return e;
  return nullptr;
}

std::shared_ptr<Entity> Grid::GetHighestEntityIfValid(IntVector2 p) const {
  if (!IsValidPosition(p)) return nullptr;
  for (Layer layer : {Layer::Cover, Layer::Item, Layer::Field})
    if (const auto& e = Slot(layer, p)) return e;
  return nullptr;
}

std::vector<std::shared_ptr<Entity>> Grid::GetEntitiesAtPosition(IntVector2 p) const {
  std::vector<std::shared_ptr<Entity>> found;
  if (!IsValidPosition(p)) return found;
  for (const auto& layer : entities)
    if (const auto& e = layer[p]) found.push_back(e);
  return found;
}

std::array<std::shared_ptr<Entity>, Grid::layerCount> Grid::GetEntitiesAtPosition(std::int32_t x,
                                                                                  std::int32_t y) const {
  return {entities[0](x, y), entities[1](x, y), entities[2](x, y), entities[3](x, y)};
}

void Grid::SetEntityLayer(const std::shared_ptr<Entity>& entity, Layer layer) {
  // The entity has to carry the new layer as well, or the next Update would file it under the old
  // one again.
  entity->layer = layer;
  SetEntity(layer, entity->move.target, entity);
}

void Grid::Dispose() {
  for (auto& layer : entities) layer = EntityMatrix();
  size = IntVector2();
}
