#pragma once
// The premultiplied copies of translucent textures that the software rasterizer samples,
// one per texture for every rasterizer alive (the frame's, the screen captures', art
// baked at start-up): each used to keep its own copy of the same pixels.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

class PremultipliedCache {
 public:
  using Pixels = std::shared_ptr<const std::vector<Color32>>;

  // The cache the rasterizers share; it lives while one of them holds it.
  static std::shared_ptr<PremultipliedCache> Shared();

  // The texture's pixels premultiplied by their alpha, made again when its version changed;
  // null for an opaque texture (sampled as it is). Thread-safe.
  Pixels For(const Texture& texture);
  // Counts a draw; copies no draw used for a while are dropped.
  void EndDraw();

  std::size_t size() const;
  std::size_t bytes() const;

 private:
  struct Entry {
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    Pixels pixels;  // null: opaque
  };
  mutable std::mutex mutex_;
  std::unordered_map<std::uint64_t, Entry> entries_;  // by texture id
  std::uint64_t draws_ = 0;
};

}  // namespace engine
