#pragma once
// The index of the live entities by cell and layer. The grid never owns an entity (the
// pool does): Update rebuilds every slot from the live list, filing each entity at its
// move target, so a falling gem occupies its destination from the first rebuild after
// its move began. Single changes in between write a slot directly.
//
// The top row is the hidden spawner row: IsValidPositionOnVisibleBoard leaves it out.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/grid/int_bound.h"
#include "puzzle_engine/grid/matrix.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/kernel/model.h"

using EntityMatrix = Matrix<std::shared_ptr<Entity>>;

class Grid : public Model, public IDisposable {
 public:
  static constexpr std::int32_t layerCount = 4;
  static constexpr IntVector2 maxSize{16, 16};  // the largest board the level editor paints

  Pool* pool = nullptr;
  std::array<IntVector2, 4> allDirections{IntVector2(1, 0), IntVector2(0, 1), IntVector2(-1, 0), IntVector2(0, -1)};
  std::array<EntityMatrix, layerCount> entities;  // one array [x, y] per layer
  IntVector2 size;
  IntBound bounds;  // set by the constructor that takes arrays

  Grid() = default;
  // Over ready layer arrays (Field first); the size is the Field array's.
  explicit Grid(std::array<EntityMatrix, layerCount> layers);

  // New empty layers of that size, then Update.
  void Initialize(IntVector2 newSize);
  // Empties every slot and files each live entity at its move target (a later entity
  // wins a shared slot; targets outside the grid are left out).
  void Update();

  const EntityMatrix& fields() const { return entities[0]; }
  const EntityMatrix& items() const { return entities[1]; }
  const EntityMatrix& covers() const { return entities[2]; }
  const EntityMatrix& GetEntitiesForLayer(Layer layer) const { return entities[LayerIndex(layer)]; }

  // One slot; the cell must lie inside the grid (IndexOutOfRangeException otherwise).
  const std::shared_ptr<Entity>& GetEntity(Layer layer, IntVector2 p) const { return Slot(layer, p); }
  const std::shared_ptr<Entity>& GetField(IntVector2 p) const { return Slot(Layer::Field, p); }
  const std::shared_ptr<Entity>& GetItem(IntVector2 p) const { return Slot(Layer::Item, p); }
  const std::shared_ptr<Entity>& GetCover(IntVector2 p) const { return Slot(Layer::Cover, p); }
  const std::shared_ptr<Entity>& GetFlying(IntVector2 p) const { return Slot(Layer::Flying, p); }
  const std::shared_ptr<Entity>& GetField(std::int32_t x, std::int32_t y) const { return GetField({x, y}); }
  const std::shared_ptr<Entity>& GetItem(std::int32_t x, std::int32_t y) const { return GetItem(IntVector2(x, y)); }
  const std::shared_ptr<Entity>& GetCover(std::int32_t x, std::int32_t y) const { return GetCover({x, y}); }
  const std::shared_ptr<Entity>& GetFlying(std::int32_t x, std::int32_t y) const { return GetFlying({x, y}); }
  void SetEntity(Layer layer, IntVector2 p, std::shared_ptr<Entity> e) { Slot(layer, p) = std::move(e); }
  void SetField(IntVector2 p, std::shared_ptr<Entity> e) { SetEntity(Layer::Field, p, std::move(e)); }
  void SetItem(IntVector2 p, std::shared_ptr<Entity> e) { SetEntity(Layer::Item, p, std::move(e)); }
  void SetCover(IntVector2 p, std::shared_ptr<Entity> e) { SetEntity(Layer::Cover, p, std::move(e)); }
  void SetFlying(IntVector2 p, std::shared_ptr<Entity> e) { SetEntity(Layer::Flying, p, std::move(e)); }
  void SetField(std::int32_t x, std::int32_t y, std::shared_ptr<Entity> e) { SetField({x, y}, std::move(e)); }
  void SetItem(std::int32_t x, std::int32_t y, std::shared_ptr<Entity> e) { SetItem({x, y}, std::move(e)); }
  void SetCover(std::int32_t x, std::int32_t y, std::shared_ptr<Entity> e) { SetCover({x, y}, std::move(e)); }
  void SetFlying(std::int32_t x, std::int32_t y, std::shared_ptr<Entity> e) { SetFlying({x, y}, std::move(e)); }

  // None outside the grid.
  std::shared_ptr<Entity> GetEntityIfValid(Layer layer, IntVector2 p) const;
  std::shared_ptr<Entity> GetFieldIfValid(IntVector2 p) const { return GetEntityIfValid(Layer::Field, p); }
  std::shared_ptr<Entity> GetItemIfValid(IntVector2 p) const { return GetEntityIfValid(Layer::Item, p); }
  std::shared_ptr<Entity> GetCoverIfValid(IntVector2 p) const { return GetEntityIfValid(Layer::Cover, p); }
  // The item at the nearest cell (halves to even); none outside the grid.
  std::shared_ptr<Entity> GetItem(engine::Vector2 position) const;
  // Field, else Item, else Cover (never Flying); none outside the grid.
  std::shared_ptr<Entity> GetLowestEntityIfValid(IntVector2 p) const;
  // Cover, else Item, else Field.
  std::shared_ptr<Entity> GetHighestEntityIfValid(IntVector2 p) const;
  // The cell's non-empty slots in layer order; nothing outside the grid.
  std::vector<std::shared_ptr<Entity>> GetEntitiesAtPosition(IntVector2 p) const;
  // The cell's four slots in layer order, empty ones included; the cell must be inside.
  std::array<std::shared_ptr<Entity>, layerCount> GetEntitiesAtPosition(std::int32_t x, std::int32_t y) const;

  bool IsValidPosition(IntVector2 p) const { return p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y; }
  bool IsValidPositionOnVisibleBoard(IntVector2 p) const { return IsValidPosition(p) && p.y < size.y - 1; }

  // Moves the entity to the layer and files it there at its move target (its former
  // slot stays until the next Update).
  void SetEntityLayer(const std::shared_ptr<Entity>& entity, Layer layer);

  void Dispose() override;

 private:
  static std::size_t LayerIndex(Layer layer);
  std::shared_ptr<Entity>& Slot(Layer layer, IntVector2 p) const;

  GAME_INJECT(Model, pool)
};

GAME_TYPE_NAME(Grid, "Grid")
