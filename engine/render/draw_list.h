#pragma once
// The draw list: everything one frame shows, in drawing order, as textured and tinted
// triangles with clip rectangles, plus clears of camera viewports. The Renderer builds one
// per frame (every camera in depth order, then the overlay canvases); a back-end draws it:
// the software rasterizer (headless runs, screenshots) or a window back-end. Nothing here
// knows a back-end. Textures are named by a stable id and a version that changes with their
// pixels (Texture::id, Texture::version), so a back-end uploads a texture once and again
// only after it changed.
//
// Positions are in target pixels, x to the right and y downwards from the top-left corner;
// texture coordinates run 0..1 across the texture, v downwards from its top row. Vertex
// colours are straight-alpha tints that multiply the texture; a null texture is solid white.
// DrawVertex has SDL_Vertex's layout (position, colour, texture coordinate).
//
// Usage, from a Renderable's Emit (see renderable.h) or any code handed a DrawList:
//
//   void Badge::Emit(DrawContext& context) const {
//     const Affine2D toTarget = context.view.LocalToTarget(transform());
//     DrawList& list = context.list;
//     list.PushClip(context.view.WorldRectToClip(maskCorners));   // optional: clip (masks)
//     list.AddRect(texture.get(), toTarget, Rect(-0.5f, -0.5f, 1.f, 1.f), UvRect::Full(), tint);
//     list.AddTriangles(nullptr, vertices, indices);               // own geometry, target pixels
//     list.PopClip();
//   }
//
// Consecutive triangles with the same texture, clip and blend mode share one command. A
// steady frame reuses the list's memory and allocates nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/rect.h"
#include "engine/core/vector2.h"
#include "engine/render/affine2d.h"
#include "engine/render/color.h"
#include "engine/render/rect_int.h"

namespace engine {

class Texture;

struct DrawVertex {
  float x = 0.f;
  float y = 0.f;
  Color32 color{255, 255, 255, 255};
  float u = 0.f;
  float v = 0.f;
  constexpr bool operator==(const DrawVertex&) const = default;
};
static_assert(sizeof(DrawVertex) == 20, "DrawVertex keeps SDL_Vertex's layout");

// A clip rectangle in target pixels: the pixels whose centres lie in [x0, x1) x [y0, y1).
struct ClipRect {
  float x0 = 0.f;
  float y0 = 0.f;
  float x1 = 0.f;
  float y1 = 0.f;

  constexpr bool empty() const { return !(x1 > x0) || !(y1 > y0); }
  constexpr ClipRect Intersect(const ClipRect& o) const {
    const ClipRect r{x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    return r.empty() ? ClipRect{r.x0, r.y0, r.x0, r.y0} : r;
  }
  constexpr bool operator==(const ClipRect&) const = default;
};

// A rectangle of texture coordinates (u0, v0 the top-left corner).
struct UvRect {
  float u0 = 0.f;
  float v0 = 0.f;
  float u1 = 1.f;
  float v1 = 1.f;
  static constexpr UvRect Full() { return {0.f, 0.f, 1.f, 1.f}; }
  constexpr bool operator==(const UvRect&) const = default;
};

enum class BlendMode : int {
  Alpha = 0,     // source over destination
  Additive = 1,  // source times its alpha added to the destination
};

enum class DrawCommandKind : int {
  Triangles = 0,  // indexCount indices from firstIndex, three per triangle
  Clear = 1,      // fills clip with clearColor (a camera's background)
};

struct DrawCommand {
  DrawCommandKind kind = DrawCommandKind::Triangles;
  const Texture* texture = nullptr;  // valid while the frame is drawn; null draws solid white
  std::uint64_t textureId = 0;       // 0 with no texture
  std::uint64_t textureVersion = 0;  // the texture's version when the command was added
  BlendMode blend = BlendMode::Alpha;
  ClipRect clip;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Color32 clearColor;

  // Equal when a back-end would draw the same (texture identity by id and version).
  bool SameDrawing(const DrawCommand& o) const {
    return kind == o.kind && textureId == o.textureId && textureVersion == o.textureVersion && blend == o.blend &&
           clip == o.clip && firstIndex == o.firstIndex && indexCount == o.indexCount && clearColor == o.clearColor;
  }
};

class DrawList {
 public:
  DrawList() = default;

  // Starts a new list for a target of width x height pixels, keeping the memory.
  void Reset(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Fills a rectangle of the target (clipped to it) with one colour, replacing what is there.
  void Clear(RectInt area, Color32 color);

  // Two triangles over four corners given in target pixels, in the order top-left,
  // top-right, bottom-right, bottom-left of the texture rectangle uv.
  void AddQuad(const Texture* texture, const Vector2 (&corners)[4], UvRect uv, Color tint);
  // A rectangle in some local space (y upwards, as in the world and in UI rectangles) mapped
  // to target pixels by toTarget; uv's top edge lands on the rectangle's top (yMax).
  void AddRect(const Texture* texture, const Affine2D& toTarget, const Rect& local, UvRect uv, Color tint);
  // Vertices in target pixels and indices into them, three per triangle.
  void AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                    std::span<const std::uint32_t> indices);
  // Reserves room for vertexCount vertices of one texture's triangles and answers them and
  // the index of the first, for callers that write geometry in place (particles, lines);
  // then AddIndices with indices relative to that first vertex.
  std::span<DrawVertex> AllocateVertices(const Texture* texture, std::size_t vertexCount, std::uint32_t& firstVertex);
  void AddIndices(std::uint32_t firstVertex, std::span<const std::uint32_t> relativeIndices);

  // Clip rectangles nest: each push intersects with the current one. The whole target
  // when nothing is pushed.
  void PushClip(const ClipRect& clip);
  void PopClip();
  const ClipRect& currentClip() const { return clip_; }
  std::size_t clipDepth() const { return clipStack_.size(); }

  void SetBlend(BlendMode blend) { blend_ = blend; }
  BlendMode blend() const { return blend_; }

  std::span<const DrawVertex> vertices() const { return vertices_; }
  std::span<const std::uint32_t> indices() const { return indices_; }
  std::span<const DrawCommand> commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }

  // Whether a back-end would draw exactly the same picture from both lists.
  bool SameDrawing(const DrawList& other) const;

  void swap(DrawList& other) noexcept;

 private:
  DrawCommand& CommandFor(const Texture* texture);

  int width_ = 0;
  int height_ = 0;
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<ClipRect> clipStack_;
  ClipRect clip_;
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
