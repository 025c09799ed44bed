#pragma once
// One touch of the current frame as the board sees it, live or played back.
#include <string>

#include "engine/core/vector2.h"
#include "engine/input/touch.h"

struct TouchItem {
  int id = 0;  // index among this frame's platform touches; 0 for the mouse
  engine::Vector2 position;     // screen pixels
  engine::Vector2 scrollDelta;  // non-zero only for mouse-wheel items
  engine::TouchPhase phase = engine::TouchPhase::Began;

  bool operator==(const TouchItem&) const = default;
  // "{0} {1} ({2})": phase, position, id.
  std::string ToString() const;
};
