#pragma once
// The feature library's generated pictures, like the board's own art: each a shape first,
// so it reads without colour vision.
#include <memory>

#include "engine/render/sprite.h"

struct LibraryArt {
  static constexpr float kPixelsPerUnit = 100.f;

  // A link of a chain: a light bar with a dark core, about half a cell long, its length
  // along x (the indicator view turns x along the link).
  std::shared_ptr<const engine::Sprite> linkIndicator;

  static std::shared_ptr<const LibraryArt> Make();
};
