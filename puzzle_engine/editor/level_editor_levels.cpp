#include "puzzle_engine/editor/level_editor_levels.h"

#include "puzzle_engine/level/cell_text.h"

std::string LevelEditorLevels::SerializeEntity(const std::shared_ptr<Entity>& entity, Events* events) {
  if (!entity) return "";
  std::string text;
  if (events && events->LevelEditorSerializeEntity(entity, text)) return text;
  const bool joined = CellText::CodePointCount(entity->definition) == 1 &&
                      entity->configuration.find('_') == std::string::npos;
  return joined ? entity->definition + entity->configuration : entity->definition + "_" + entity->configuration;
}

std::vector<std::string> LevelEditorLevels::SerializeLayer(const EntityMatrix& layer, std::int32_t width,
                                                           std::int32_t height, Events* events) {
  std::vector<std::string> rows;
  for (std::int32_t y = height - 1; y >= 0; --y) {
    std::string row;
    for (std::int32_t x = 0; x < width; ++x) {
      if (x > 0) row += "|";
      std::shared_ptr<Entity> entity;
      if (layer.isSet() && x < layer.size.x && y < layer.size.y) entity = layer(x, y);
      row += CellText::Centre(SerializeEntity(entity, events), 4);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
