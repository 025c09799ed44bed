#pragma once
// A polyline drawn as a strip of quads: points (world space by default, else the object's
// local space), a width and a colour blended from start to end along the line, a sorting
// layer and order. BuildStrip turns it into world-space quad corners, two per point.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/color.h"

namespace engine {

class LineRenderer final : public Copyable<LineRenderer> {
 public:
  std::vector<Vector3> points;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  int sortingLayer = 0;
  int sortingOrder = 0;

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

 private:
  mutable std::vector<Vector3> worldScratch_;
};

// Shared by lines and trails: a strip through world points with per-point width and colour.
void BuildLineStrip(const std::vector<Vector3>& world, float startWidth, float endWidth, Color startColor,
                    Color endColor, std::vector<LineRenderer::StripVertex>& out);

}  // namespace engine
