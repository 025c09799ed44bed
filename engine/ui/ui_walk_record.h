#pragma once
// What the UI walk hands each level (its parent's rectangle, placement, alpha, clip and
// canvases) and what the latest walk left at a rect transform, so that a change inside
// one subtree can be laid out again from there (UiWorld::Relayout) instead of from the
// root canvas. A copied rect transform (Instantiate) starts without a record.
#include <cstdint>

#include "engine/core/rect.h"
#include "engine/render/affine2d.h"
#include "engine/ui/layout_element.h"

namespace engine {

class Canvas;

struct UiWalkState {
  Rect parentRect;
  Affine2D parentToWorld;
  float alpha = 1.f;
  bool blocksRaycasts = true;
  Rect clip;
  bool clipped = false;
  Canvas* rootCanvas = nullptr;
  Canvas* sortingCanvas = nullptr;
};

struct UiWalkRecord {
  UiWalkRecord() = default;
  UiWalkRecord(const UiWalkRecord&) {}
  UiWalkRecord& operator=(const UiWalkRecord&) {
    generation = 0;
    readBy = nullptr;
    return *this;
  }

  // The walk that visited the object (0: none); valid while it is the world's latest.
  std::uint64_t generation = 0;
  UiWalkState given;
  // The object's subtree's graphics in the element list: [elementBegin, elementEnd).
  std::uint32_t elementBegin = 0, elementEnd = 0;
  // What the parent's layout group read of this object when it last placed it.
  const void* readBy = nullptr;
  std::uint64_t readStamp = 0;
  LayoutSizes read[2];
};

}  // namespace engine
