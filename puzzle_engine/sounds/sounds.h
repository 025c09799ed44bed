#pragma once
// The board's sound bank as the board systems call it. The clips and their playback come
// with the board presentation, which fills this class in; until then it plays nothing,
// so a headless board runs without any sound.
#include <cstdint>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/model.h"

class Sounds : public Model {
 public:
  // The match sound of a cascade number (0 or more).
  virtual void PlayMatchSound(std::int32_t /*cascade*/) {}
};

GAME_TYPE_NAME(Sounds, "Sounds")
