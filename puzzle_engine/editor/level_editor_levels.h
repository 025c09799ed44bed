#pragma once
// The writer of the level cell strings: one text per board row from the top down, the
// row's first `width` cells joined by "|", each cell's text centred in four characters
// (an empty cell four spaces). A feature's serialisation hook writes its own cell text;
// otherwise the cell is its definition and configuration, with "_" between them when
// the definition is longer than one character (or the configuration holds a "_"), so
// that every cell reads back as written.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"

struct LevelEditorLevels {
  static std::vector<std::string> SerializeLayer(const EntityMatrix& layer, std::int32_t width, std::int32_t height,
                                                 Events* events = nullptr);
  // The cell text of one entity without the centring.
  static std::string SerializeEntity(const std::shared_ptr<Entity>& entity, Events* events = nullptr);
};
