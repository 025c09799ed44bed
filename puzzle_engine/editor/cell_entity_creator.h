#pragma once
// How a brush makes the entity a cell text names: the board's level initialiser
// (InitLevel) implements it; the editor scene's context registers that instance in the
// board injector under this type, so that brushes reach it without the editor depending
// on level loading.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/level/layer.h"
#include "puzzle_engine/level/level.h"

class ICellEntityCreator {
 public:
  virtual ~ICellEntityCreator() = default;
  // The configured, published entity; none when no feature recognises the text.
  virtual std::shared_ptr<Entity> CreateEntity(Layer layer, std::int32_t x, std::int32_t y,
                                               const std::string& cellText) = 0;
  // Empties the board and builds the level's entities (the level migration uses it).
  virtual void CreateEntities(const std::shared_ptr<Level>& level) = 0;
};

GAME_TYPE_NAME(ICellEntityCreator, "ICellEntityCreator")
