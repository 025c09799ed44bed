#pragma once
// The level list file's model: a format version and the levels in the editor's order.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/kernel/model.h"
#include "puzzle_engine/level/level.h"

class LevelList : public Model {
 public:
  static constexpr std::int32_t FORMAT_VERSION = 2;  // the only format the readers take

  // A new object is 1, so a text without the key reads as the first format.
  std::int32_t formatVersion = 1;
  std::vector<std::shared_ptr<Level>> levels;

  static void Describe(JsonFields<LevelList>& f) {
    f.Field("formatVersion", &LevelList::formatVersion).Field("levels", &LevelList::levels);
  }
};

GAME_TYPE_NAME(LevelList, "LevelList")
