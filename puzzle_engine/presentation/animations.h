#pragma once
// Names of the clips entity views play; their timings are the board settings' records.
#include "puzzle_engine/assets/animation_config.h"

struct Animations {
  static constexpr const char* UncoverHiddenShape = "uncover_hidden_shape";
  static constexpr const char* Hint = "hint";
  static constexpr const char* SwapBlocked = "swap_blocked";
  static constexpr const char* Bounce = "bounce";  // gems falling into place
};
