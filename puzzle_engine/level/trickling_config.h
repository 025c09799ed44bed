#pragma once
// Gravity settings of a level, and the small records the board keeps about them.
#include <cstdint>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"

enum class TricklingMode : std::int32_t { resolveSpawner = 0, swipeDirection = 1 };

GAME_ENUM(TricklingMode, GAME_ENUM_VALUE(resolveSpawner), GAME_ENUM_VALUE(swipeDirection))

class TricklingConfig {
 public:
  bool MultipleAreas = false;
  TricklingMode tricklingMode = TricklingMode::resolveSpawner;

  // Storing hooks that have nothing to do.
  void OnBeforeSerialize() {}
  void OnAfterDeserialize() {}

  static void Describe(JsonFields<TricklingConfig>& f) {
    f.Field("MultipleAreas", &TricklingConfig::MultipleAreas).Field("tricklingMode", &TricklingConfig::tricklingMode);
  }
};

// The outcome of a board-only game; nothing in the engine makes or reads it.
class CoreGameResult {
 public:
  bool didWin = false;
  std::int32_t moves = 0;
};


GAME_TYPE_NAME(TricklingConfig, "TricklingConfig")
GAME_TYPE_NAME(CoreGameResult, "CoreGameResult")
