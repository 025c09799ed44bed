#pragma once
// A trail behind a moving object: while emitting, the object's world position is kept
// after every frame (once it has moved minVertexDistance); points older than `time`
// seconds fade out of the trail. Switching emitting off stops new points (the old ones
// still expire); Clear drops them all. Drawn through the draw list as a strip like a line.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "engine/particles/line_renderer.h"
#include "engine/render/color.h"
#include "engine/render/renderable.h"

namespace engine {

class TrailRenderer final : public Copyable<TrailRenderer, Renderable> {
 public:
  float time = 0.5f;
  float minVertexDistance = 0.05f;
  bool emitting = true;
  float startWidth = 0.2f;
  float endWidth = 0.f;
  Color startColor = Color::white();  // at the object
  Color endColor{1.f, 1.f, 1.f, 0.f};  // at the oldest point
  int maxPoints = 256;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Newest first.
  Vector3 GetPosition(int index) const { return points_[static_cast<std::size_t>(index)].position; }
  void BuildStrip(std::vector<LineRenderer::StripVertex>& out) const;

  void OnEnable() override;
  void LateUpdate() override;
  void Emit(DrawContext& context) override;
  bool drawsOverTime() const override { return true; }

 private:
  struct Point {
    Vector3 position;
    double bornAt;
  };
  std::vector<Point> points_;  // newest first
  mutable std::vector<Vector3> scratch_;
  std::vector<LineRenderer::StripVertex> strip_;
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
