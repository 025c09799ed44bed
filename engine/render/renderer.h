#pragma once
// The software 2D renderer: draws every active, enabled sprite renderer of the current
// world's scenes through the main camera into an RGBA frame the size of the engine screen.
//
// Order: back to front by sorting layer, then sorting order, then creation order. Pixels
// are blended "over" with straight alpha; sprites are sampled per their texture's filter
// mode (nearest texel or bilinear). The frame buffer and the draw list are reused, so a
// steady frame (same screen size, no more renderers than before) allocates nothing.
//
// Call Render after each frame: the real-time loop's afterFrame callback, or after a
// manual step in tests. Without any camera the frame is cleared to black.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/sprite_rasterizer.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class SpriteRenderer;

class Renderer {
 public:
  Renderer();

  // Draws the current world; InvalidOperationException when no world is running.
  void Render();

  // The latest frame; empty before the first Render.
  const Texture& frame() const { return frame_; }
  // Time::frameCount when the frame was drawn (-1 before the first Render).
  int renderedFrameCount() const { return renderedFrameCount_; }
  // Sprite renderers that reached the latest frame (off-screen ones do not count).
  std::size_t drawnCount() const { return drawnCount_; }

  std::vector<std::uint8_t> EncodePng() const;
  void WritePng(const std::filesystem::path& path) const;

 private:
  struct DrawItem {
    int layer;
    int order;
    std::size_t sequence;  // creation order: the world keeps components in that order
    const SpriteRenderer* renderer;
  };

  void Collect();
  void Draw(const SpriteRenderer& renderer, const Camera& camera);

  Texture frame_;
  std::vector<DrawItem> items_;
  SpriteRasterizer rasterizer_;
  int renderedFrameCount_ = -1;
  std::size_t drawnCount_ = 0;
};

}  // namespace engine
