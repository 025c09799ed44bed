#pragma once
// A polyline drawn as a strip of quads through the draw list: points (world space by
// default, else the object's local space), a width and a colour blended from start to end
// along the line, a sorting layer and order (Renderable). BuildStrip turns it into
// world-space corners, two per point.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/color.h"
#include "engine/render/renderable.h"

namespace engine {

class LineRenderer final : public Copyable<LineRenderer, Renderable> {
 public:
  std::vector<Vector3> points;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int count) { points.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { points = std::move(positions); }

  struct StripVertex {
    Vector3 position;
    Color color;
  };
  // Two vertices per point (left, then right of the direction of travel) into out, which
  // is cleared first; nothing for fewer than two points.
  void BuildStrip(std::vector<StripVertex>& out) const;
  // The width and colour at u along the line (0 start, 1 end).
  float WidthAt(float u) const { return startWidth + (endWidth - startWidth) * u; }
  Color ColorAt(float u) const;

  void Emit(DrawContext& context) override;

 private:
  mutable std::vector<Vector3> worldScratch_;
  std::vector<StripVertex> strip_;
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// Shared by lines and trails: a strip through world points with per-point width and colour.
void BuildLineStrip(const std::vector<Vector3>& world, float startWidth, float endWidth, Color startColor,
                    Color endColor, std::vector<LineRenderer::StripVertex>& out);
// Adds a built strip to the draw list as untextured triangles (the scratch keeps its memory).
void EmitLineStrip(DrawContext& context, const std::vector<LineRenderer::StripVertex>& strip,
                   std::vector<DrawVertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace engine
