/*
 * Compares two draw lists command by command, then triangle by triangle, and collects pixel
 * rectangles where their pictures may differ. AddChangedAreas pairs commands by position and
 * passes differing triangles from both lists to AddTriangles, which bounds, clips and pads them.
 * MergeAreas is a separate step that reduces the rectangles, weighing the extra pixels each union
 * would cost. When AddChangedAreas answers false it may already have added some areas, which then
 * do not describe the whole change.
 */
#include "engine/render/draw_list_diff.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// A margin of two pixels around a triangle's bounds covers filtering and edge rounding.
constexpr float kMargin = 2.f;

// Grows the rectangle by the margin, rounds outwards and cuts it to the target: x from 10.5 to
// 20.2 becomes 8 to 23.
RectInt Clamped(float x0, float y0, float x1, float y1, int width, int height) {
  const int left = std::clamp(static_cast<int>(std::floor(x0 - kMargin)), 0, width);
  const int top = std::clamp(static_cast<int>(std::floor(y0 - kMargin)), 0, height);
  const int right = std::clamp(static_cast<int>(std::ceil(x1 + kMargin)), 0, width);
  const int bottom = std::clamp(static_cast<int>(std::ceil(y1 + kMargin)), 0, height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The bounds of triangles [first, first + count) of the list's indices, within the clip.
struct Bounds {
  // Starts inside out, so the first vertex sets both ends and empty() is true until one is added.
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  void Add(const DrawVertex& v) {
    // A vertex that is not a number could be anywhere.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      // The widest range survives later vertices, and the caller's clipping then reduces it to the
      // command's clip rectangle.
      x0 = y0 = std::numeric_limits<float>::lowest();
      x1 = y1 = std::numeric_limits<float>::max();
      return;
    }
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  bool empty() const { return x1 < x0; }
};

// Here first and end are positions in the index array, and the whole run yields at most one
// rectangle.
void AddTriangles(const DrawList& list, const DrawCommand& command, std::uint32_t first, std::uint32_t end,
                  std::vector<RectInt>& areas) {
  Bounds b;
  const auto vertices = list.vertices();
  const auto indices = list.indices();
  for (std::uint32_t i = first; i < end && i < indices.size(); ++i)
    if (indices[i] < vertices.size()) b.Add(vertices[indices[i]]);
  if (b.empty()) return;
  const ClipRect& c = command.clip;
  const float x0 = std::max(b.x0, c.x0), y0 = std::max(b.y0, c.y0);
  const float x1 = std::min(b.x1, c.x1), y1 = std::min(b.y1, c.y1);
  // The slack of one margin keeps triangles with no width or height, and those just outside the
  // clip, whose padded bounds can still touch visible pixels.
  if (!(x1 > x0 - kMargin) || !(y1 > y0 - kMargin)) return;
  const RectInt r = Clamped(x0, y0, x1, y1, list.width(), list.height());
  if (r.width > 0 && r.height > 0) areas.push_back(r);
}

// Compares what the indices lead to, not the indices themselves, so a triangle whose vertices only
// shifted within the array still matches. An index past the vertices counts as a difference.
bool SameTriangle(const DrawList& a, std::uint32_t i, const DrawList& b, std::uint32_t j) {
  for (std::uint32_t k = 0; k < 3; ++k) {
    const std::uint32_t x = a.indices()[i + k], y = b.indices()[j + k];
    if (x >= a.vertices().size() || y >= b.vertices().size()) return false;
    if (std::memcmp(&a.vertices()[x], &b.vertices()[y], sizeof(DrawVertex)) != 0) return false;
  }
  return true;
}

}  // namespace

bool AddChangedAreas(const DrawList& before, const DrawList& after, std::vector<RectInt>& areas) {
  if (before.width() != after.width() || before.height() != after.height()) return false;
  const auto oldCommands = before.commands(), newCommands = after.commands();
  if (oldCommands.size() != newCommands.size()) return false;
  for (std::size_t c = 0; c < newCommands.size(); ++c) {
    const DrawCommand& o = oldCommands[c];
    const DrawCommand& n = newCommands[c];
    // The texture version is left out on purpose: new contents under the same id are handled below
    // by redrawing that command's triangles.
    if (o.kind != n.kind || o.blend != n.blend || !(o.clip == n.clip) || o.textureId != n.textureId) return false;
    if (n.kind == DrawCommandKind::Clear) {
      if (!(o.clearColor == n.clearColor)) {
        const ClipRect& k = n.clip;
        // A clear covers whole pixels and needs no padding, so the margin is taken off here before
        // Clamped adds it back.
        const RectInt r = Clamped(k.x0 + kMargin, k.y0 + kMargin, k.x1 - kMargin, k.y1 - kMargin, after.width(),
                                  after.height());
        if (r.width > 0 && r.height > 0) areas.push_back(r);
      }
      continue;
    }
    const std::uint32_t oldEnd = o.firstIndex + o.indexCount, newEnd = n.firstIndex + n.indexCount;
    // SameTriangle reads the index arrays without a check of its own, so both runs must be known
    // to fit first.
    if (oldEnd > before.indices().size() || newEnd > after.indices().size()) return false;
    if (o.textureVersion != n.textureVersion) {  // new texture contents: all of it, old and new
      AddTriangles(before, o, o.firstIndex, oldEnd, areas);
      AddTriangles(after, n, n.firstIndex, newEnd, areas);
      continue;
    }
    // Triangle by triangle; the ones beyond the shorter command appeared or disappeared.
    const std::uint32_t common = std::min(o.indexCount, n.indexCount) / 3 * 3;
    // Pairs go by position, so a triangle inserted early shifts the rest, and each later pair that
    // no longer matches is marked too.
    for (std::uint32_t t = 0; t < common; t += 3) {
      const std::uint32_t i = o.firstIndex + t, j = n.firstIndex + t;
      if (SameTriangle(before, i, after, j)) continue;
      AddTriangles(before, o, i, i + 3, areas);
      AddTriangles(after, n, j, j + 3, areas);
    }
    // With 12 old and 18 new indices, common is 12 and the last two new triangles share one
    // rectangle.
    if (o.indexCount > common) AddTriangles(before, o, o.firstIndex + common, oldEnd, areas);
    if (n.indexCount > common) AddTriangles(after, n, n.firstIndex + common, newEnd, areas);
  }
  return true;
}

void MergeAreas(std::vector<RectInt>& areas, std::size_t maxAreas) {
  auto unite = [](const RectInt& a, const RectInt& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return RectInt{x0, y0, x1 - x0, y1 - y0};
  };
  auto area = [](const RectInt& r) { return static_cast<std::int64_t>(r.width) * r.height; };
  // The cost of merging two: the pixels the union adds beyond both.
  auto waste = [&](const RectInt& a, const RectInt& b) { return area(unite(a, b)) - area(a) - area(b); };
  if (areas.size() > 64) {  // many small changes (a whole board moving): their bounds
    RectInt all = areas.front();
    for (const RectInt& r : areas) all = unite(all, r);
    areas.assign(1, all);
    return;
  }
  // Two 10 x 10 squares side by side waste 200 - 100 - 100 = 0 and merge; a gap of one pixel makes
  // it 10 and they stay apart. A union may make other pairs worth merging, so the search restarts
  // after each merge, and it ends because each merge removes a rectangle.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (waste(areas[i], areas[j]) <= 0) {  // overlapping enough that one rectangle is no dearer
          areas[i] = unite(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  // Still too many, so each round accepts the least wasteful union although it adds pixels.
  while (areas.size() > maxAreas) {
    std::size_t bi = 0, bj = 1;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j)
        if (const auto w = waste(areas[i], areas[j]); w < best) best = w, bi = i, bj = j;
    // bi is below bj, so erasing bj leaves the union where it is.
    areas[bi] = unite(areas[bi], areas[bj]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace engine
