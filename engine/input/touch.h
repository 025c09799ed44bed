#pragma once
// One finger on the screen in the current frame.
#include "engine/core/vector2.h"

namespace engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin bottom left
  TouchPhase phase = TouchPhase::Began;

  bool operator==(const Touch&) const = default;
};

}  // namespace engine
