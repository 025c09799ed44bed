#pragma once
// What the drawing side of a world did, counted over its lifetime: UI layout passes, text
// runs emitted, draw lists built and frames rasterized. An idle frame adds nothing to any
// of them (tests and benchmarks read the difference across frames).
#include <cstdint>

namespace engine {

struct FrameWork {
  std::int64_t layouts = 0;
  std::int64_t textEmits = 0;
  std::int64_t drawListBuilds = 0;
  std::int64_t rasters = 0;
};

}  // namespace engine
