/*
 * Turns a polyline into a ribbon of triangles in three stages: points are brought into world
 * space, widened into two corners each, then projected to the target and indexed as quads. The
 * strip and emit stages are free functions working on buffers the caller passes in, so they don't
 * depend on a renderer object. Each stage yields nothing for a line of fewer than two points, so
 * such a line adds nothing to the draw list.
 */
#include "engine/particles/line_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/runtime/exceptions.h"

namespace engine {

namespace {
// u is not clamped: values outside 0 to 1 extrapolate past the two colours.
Color Mix(Color a, Color b, float u) {
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}
}  // namespace

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) throw IndexOutOfRangeException();
  points[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) throw IndexOutOfRangeException();
  return points[static_cast<std::size_t>(index)];
}

Color LineRenderer::ColorAt(float u) const { return Mix(startColor, endColor, u); }

void BuildLineStrip(const std::vector<Vector3>& world, float startWidth, float endWidth, Color startColor,
                    Color endColor, std::vector<LineRenderer::StripVertex>& out) {
  out.clear();
  const std::size_t n = world.size();
  if (n < 2) return;
  for (std::size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, which evens out
    // corners; an end point stands in for its missing neighbour. For (0,0), (1,0), (1,1) the
    // middle direction is (1,1) normalised, so a width of 0.1 puts its corners near (0.965, 0.035)
    // and (1.035, -0.035).
    const Vector3 prev = world[i == 0 ? 0 : i - 1];
    const Vector3 next = world[i + 1 < n ? i + 1 : n - 1];
    Vector3 dir = next - prev;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Length is measured in x and y only. Neighbours that coincide there would divide by zero, so
    // they fall back to +x.
    dir = len > 0.f ? Vector3{dir.x / len, dir.y / len, 0.f} : Vector3{1.f, 0.f, 0.f};
    const Vector3 normal{-dir.y, dir.x, 0.f};
    const float u = static_cast<float>(i) / static_cast<float>(n - 1);
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * u);
    const Color color = Mix(startColor, endColor, u);
    out.push_back({world[i] + normal * half, color});
    out.push_back({world[i] - normal * half, color});
  }
}

void LineRenderer::BuildStrip(std::vector<StripVertex>& out) const {
  if (useWorldSpace || !attached()) {
    BuildLineStrip(points, startWidth, endWidth, startColor, endColor, out);
    return;
  }
  // Local points go through the object's placement; the scratch keeps its memory.
  worldScratch_.clear();
  // Only the points are transformed. Width is applied afterwards in world units, so the object's
  // scale doesn't thicken the line.
  for (const Vector3& p : points) worldScratch_.push_back(transform().TransformPoint(p));
  BuildLineStrip(worldScratch_, startWidth, endWidth, startColor, endColor, out);
}

}  // namespace engine

namespace engine {

void EmitLineStrip(DrawContext& context, const std::vector<LineRenderer::StripVertex>& strip,
                   std::vector<DrawVertex>& vertices, std::vector<std::uint32_t>& indices) {
  if (strip.size() < 4) return;
  vertices.clear();
  indices.clear();
  for (const auto& v : strip) {
    const Vector2 at = context.view.WorldToTarget(v.position);
    vertices.push_back({at.x, at.y, v.color.ToColor32(), 0.f, 0.f});
  }
  for (std::uint32_t i = 0; i + 3 < static_cast<std::uint32_t>(strip.size()); i += 2) {
    // Even indices are left corners and odd ones right, so i to i+3 span one segment, split along
    // the diagonal from i to i+3. Three points give six vertices, quads at i = 0 and 2, and twelve
    // indices.
    const std::uint32_t quad[6] = {i, i + 1, i + 3, i, i + 3, i + 2};
    indices.insert(indices.end(), quad, quad + 6);
  }
  context.list.AddTriangles(nullptr, vertices, indices);
}

void LineRenderer::Emit(DrawContext& context) {
  BuildStrip(strip_);
  EmitLineStrip(context, strip_, vertices_, indices_);
}

}  // namespace engine
