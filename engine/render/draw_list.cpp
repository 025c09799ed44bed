/*
 * Records a frame in three growing arrays: vertices, indices into them, and commands that each
 * cover a run of consecutive indices. Geometry calls get a command from CommandFor, which extends
 * the last one while texture, blend and clip stay the same, then append at the ends of the arrays,
 * so each run stays contiguous. Clip and blend are current state, copied into a command when it is
 * made. Reset has to come first: a fresh list has an empty clip, and quads and triangles are
 * dropped under one.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstring>

#include "engine/render/texture.h"
#include "engine/runtime/exceptions.h"

namespace engine {

void DrawList::Reset(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clipStack_.clear();
  clip_ = {0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
  blend_ = BlendMode::Alpha;
}

void DrawList::Clear(RectInt area, Color32 color) {
  const int x0 = std::clamp(area.x, 0, width_), y0 = std::clamp(area.y, 0, height_);
  // Adds in 64 bits so that position plus size cannot overflow before the clamp; at -10 with size
  // 30 ends at 20, and a negative size counts as 0.
  const auto end = [](int at, int size, int limit) {
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(at) + std::max(0, size), 0, limit));
  };
  const int x1 = end(area.x, area.width, width_), y1 = end(area.y, area.height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  // A clear is cut to the target only; the current clip and blend play no part in it.
  DrawCommand c;
  c.kind = DrawCommandKind::Clear;
  c.clip = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1)};
  c.firstIndex = static_cast<std::uint32_t>(indices_.size());
  c.clearColor = color;
  commands_.push_back(c);
}

// The reference points into commands_, so it holds only until the next command is added.
DrawCommand& DrawList::CommandFor(const Texture* texture) {
  const std::uint64_t id = texture ? texture->id() : 0;
  const std::uint64_t version = texture ? texture->version() : 0;
  if (!commands_.empty()) {
    // Only the last command may grow. Extending an earlier one would change the drawing order and
    // break its contiguous run, so a clear in between also starts a new command.
    DrawCommand& last = commands_.back();
    if (last.kind == DrawCommandKind::Triangles && last.textureId == id && last.textureVersion == version &&
        last.blend == blend_ && last.clip == clip_)
      return last;
  }
  DrawCommand c;
  c.texture = texture;
  c.textureId = id;
  c.textureVersion = version;
  c.blend = blend_;
  c.clip = clip_;
  c.firstIndex = static_cast<std::uint32_t>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

void DrawList::AddQuad(const Texture* texture, const Vector2 (&corners)[4], UvRect uv, Color tint) {
  if (clip_.empty()) return;
  const Color32 color = tint.ToColor32();
  // Tests the rounded byte, so an alpha below 0.5 / 255 already counts as invisible. Returning
  // before CommandFor keeps a dropped quad from leaving an empty command behind.
  if (color.a == 0) return;
  DrawCommand& command = CommandFor(texture);
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({corners[0].x, corners[0].y, color, uv.u0, uv.v0});
  vertices_.push_back({corners[1].x, corners[1].y, color, uv.u1, uv.v0});
  vertices_.push_back({corners[2].x, corners[2].y, color, uv.u1, uv.v1});
  vertices_.push_back({corners[3].x, corners[3].y, color, uv.u0, uv.v1});
  // Both triangles share the diagonal from corner 0 to corner 2; with first = 8 the indices are 8,
  // 9, 10 and 8, 10, 11.
  const std::uint32_t quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
  indices_.insert(indices_.end(), quad, quad + 6);
  command.indexCount += 6;
}

void DrawList::AddRect(const Texture* texture, const Affine2D& toTarget, const Rect& local, UvRect uv, Color tint) {
  const Vector2 corners[4] = {toTarget.Apply({local.xMin(), local.yMax()}), toTarget.Apply({local.xMax(), local.yMax()}),
                              toTarget.Apply({local.xMax(), local.yMin()}), toTarget.Apply({local.xMin(), local.yMin()})};
  AddQuad(texture, corners, uv, tint);
}

void DrawList::AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices) {
  if (clip_.empty() || vertices.empty() || indices.size() < 3) return;
  // Checks every index before anything is appended, so a throw here leaves the list as it was.
  for (std::uint32_t i : indices)
    if (i >= vertices.size()) throw ArgumentOutOfRangeException("indices", "An index is past the vertices.");
  DrawCommand& command = CommandFor(texture);
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Leftover indices that make no whole triangle are dropped: 8 indices give 6.
  const std::size_t whole = indices.size() - indices.size() % 3;
  for (std::size_t i = 0; i < whole; ++i) indices_.push_back(first + indices[i]);
  command.indexCount += static_cast<std::uint32_t>(whole);
}

std::span<DrawVertex> DrawList::AllocateVertices(const Texture* texture, std::size_t vertexCount,
                                                 std::uint32_t& firstVertex) {
  // Called for its effect: it makes the matching command the last one, which is where AddIndices
  // adds its count.
  CommandFor(texture);
  firstVertex = static_cast<std::uint32_t>(vertices_.size());
  vertices_.resize(vertices_.size() + vertexCount);
  // The span points into vertices_, so it must be filled before more vertices are added, as growth
  // may move the storage.
  return {vertices_.data() + firstVertex, vertexCount};
}

// The count goes to whichever command is last, so nothing that starts another command may come
// between AllocateVertices and this call.
void DrawList::AddIndices(std::uint32_t firstVertex, std::span<const std::uint32_t> relativeIndices) {
  if (commands_.empty() || commands_.back().kind != DrawCommandKind::Triangles)
    throw InvalidOperationException("AddIndices follows AllocateVertices.");
  const std::size_t whole = relativeIndices.size() - relativeIndices.size() % 3;
  for (std::size_t i = 0; i < whole; ++i) {
    const std::uint32_t index = firstVertex + relativeIndices[i];
    if (index >= vertices_.size()) throw ArgumentOutOfRangeException("relativeIndices", "An index is past the vertices.");
    indices_.push_back(index);
  }
  commands_.back().indexCount += static_cast<std::uint32_t>(whole);
}

void DrawList::PushClip(const ClipRect& clip) {
  // Saves the old clip before narrowing it, so PopClip restores it exactly. With x from 0 to 100,
  // pushing 50 to 200 leaves 50 to 100.
  clipStack_.push_back(clip_);
  clip_ = clip_.Intersect(clip);
}

void DrawList::PopClip() {
  if (clipStack_.empty()) throw InvalidOperationException("PopClip without a PushClip.");
  clip_ = clipStack_.back();
  clipStack_.pop_back();
}

bool DrawList::SameDrawing(const DrawList& other) const {
  // Equal sizes are established first because the loop and the byte comparisons below read both
  // lists up to this list's lengths.
  if (width_ != other.width_ || height_ != other.height_ || commands_.size() != other.commands_.size() ||
      vertices_.size() != other.vertices_.size() || indices_.size() != other.indices_.size())
    return false;
  for (std::size_t i = 0; i < commands_.size(); ++i)
    if (!commands_[i].SameDrawing(other.commands_[i])) return false;
  // Vertices hold floats and padding-free bytes: equal bytes are equal drawings, and a NaN
  // that compares unequal to itself still compares equal here.
  return (vertices_.empty() ||
          std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(DrawVertex)) == 0) &&
         (indices_.empty() ||
          std::memcmp(indices_.data(), other.indices_.data(), indices_.size() * sizeof(std::uint32_t)) == 0);
}

void DrawList::swap(DrawList& other) noexcept {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  vertices_.swap(other.vertices_);
  indices_.swap(other.indices_);
  commands_.swap(other.commands_);
  clipStack_.swap(other.clipStack_);
  std::swap(clip_, other.clip_);
  std::swap(blend_, other.blend_);
}

}  // namespace engine
