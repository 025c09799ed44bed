#pragma once
// Small value types of UI layout: inner margins and where content sits in a box.
#include "engine/core/vector2.h"
#include "engine/text/text_layout.h"  // TextAnchor

namespace engine {

// Inner margins of a layout group in pixels.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

// 0, 0.5 or 1 across (x) and up (y) for an anchor.
constexpr Vector2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
