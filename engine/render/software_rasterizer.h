#pragma once
// The software back-end of the draw list: draws a DrawList into an RGBA texture, for
// headless runs and screenshots. Quads whose corners form a parallelogram with one tint
// (sprites, widget images, glyphs) take the sprite rasterizer's fast paths; other triangles
// are filled per pixel with interpolated texture coordinates and colours. Textures are
// sampled per their filter mode, clamped to their edges (a quad, to its texel rectangle).
//
// Large targets are drawn in horizontal bands by a few worker threads kept for the
// rasterizer's life; every pixel is computed the same way whatever the banding, so the
// picture does not depend on the thread count.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/premultiplied_cache.h"
#include "engine/render/sprite_rasterizer.h"
#include "engine/render/texture.h"

namespace engine {

class SoftwareRasterizer {
 public:
  // threads: how many bands are drawn at once; 0 picks a few from the machine's cores.
  explicit SoftwareRasterizer(int threads = 0);
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  // Resizes target to the list's size and draws every command in order. Pixels no command
  // reaches keep what target held (a list normally starts with a clear).
  void Draw(const DrawList& list, Texture& target);
  // Draws the list only inside the areas (pixel rectangles), over what target holds; target
  // keeps its size. Threads share the areas' pixels. The pixels drawn are those a whole
  // Draw would give.
  void Draw(const DrawList& list, Texture& target, std::span<const RectInt> areas);

  int threadCount() const { return static_cast<int>(bands_.size()); }

 private:
  // One thread's drawing state, and the band it draws.
  struct Band {
    SpriteRasterizer sprites;
    RectInt rows;
  };
  // Takes bands of the current target until none is left.
  void DrawBands(Band& band);
  void DrawBand(Band& band, const DrawList& list, Texture& target) const;
  void DrawTriangles(Band& band, const DrawList& list, std::size_t commandIndex, Texture& target) const;
  bool DrawQuad(Band& band, const DrawVertex* v, const Texture& texture, const Color32* premultiplied, RectInt clip,
                BlendMode blend, Texture& target) const;
  // Premultiplied copies of the translucent textures of a list, made before bands start.
  void PrepareTextures(const DrawList& list);
  void DrawTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const Texture& texture, RectInt clip,
                    BlendMode blend, Texture& target) const;
  void Work(std::size_t index);

  Texture white_;
  std::vector<std::unique_ptr<Band>> bands_;

  std::shared_ptr<PremultipliedCache> premultiplied_;  // shared by all rasterizers
  std::vector<PremultipliedCache::Pixels> held_;  // per command, while it is drawn
  std::vector<const Color32*> commandTexels_;  // per command: premultiplied pixels or null

  // Workers draw bands 1..n-1 while the caller draws band 0.
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  std::uint64_t generation_ = 0;
  std::size_t pending_ = 0;
  std::atomic<int> nextBand_{0};
  std::vector<RectInt> jobs_;  // the rectangles of the current draw, taken in turn
  bool stopping_ = false;
  const DrawList* list_ = nullptr;
  Texture* target_ = nullptr;
};

}  // namespace engine
