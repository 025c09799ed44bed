#pragma once
// A test level from rows of colour digits (top row first, "1" Red to "5" Purple, one gem a
// cell) with one spawning set of the five colours weighted Red to Purple (0 leaves a colour
// out).
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level/spawning_set.h"

inline std::shared_ptr<Level> ColourRowsLevel(const std::vector<std::string>& rows,
                                              const std::vector<int>& weights = {1, 1, 1, 1, 1}) {
  auto level = std::make_shared<Level>();
  level->height = static_cast<int>(rows.size());
  level->width = static_cast<int>(rows.at(0).size());
  std::vector<std::string> cells;
  for (const std::string& row : rows) {
    std::string text;
    for (std::size_t x = 0; x < row.size(); ++x) text += (x ? "|o" : "o") + std::string(1, row[x]);
    cells.push_back(text);
  }
  level->items = cells;
  auto set = std::make_shared<SpawningSet>();
  for (std::size_t c = 0; c < weights.size() && c < 5; ++c) {
    if (weights[c] <= 0) continue;
    SpawningSet::Entry entry;
    entry.definition = "o";
    entry.configuration = std::to_string(c + 1);
    entry.weight = weights[c];
    set->entries.push_back(entry);
  }
  level->spawningSets = {set};
  return level;
}
