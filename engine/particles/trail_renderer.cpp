/*
 * Remembers where the object has recently been and draws that path as a line strip. LateUpdate
 * keeps the list, newest point first, dropping expired points from the back and adding the present
 * position at the front. Drawing rebuilds the strip from the list and hands it to the line code.
 */
#include "engine/particles/trail_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

void TrailRenderer::OnEnable() { points_.reserve(static_cast<std::size_t>(maxPoints > 0 ? maxPoints : 0)); }

void TrailRenderer::LateUpdate() {
  const double now = Time::timeAsDouble();
  while (!points_.empty() && now - points_.back().bornAt >= static_cast<double>(time) - 1e-6) points_.pop_back();
  // Comes after the expiry above, so a trail that stops emitting still dies away.
  if (!emitting) return;
  const Vector3 here = transform().position();
  if (!points_.empty()) {
    const Vector3 d = here - points_.front().position;
    if (std::sqrt(Vector3::Dot(d, d)) < minVertexDistance) return;
  }
  // At the limit the oldest point makes way for the new one.
  if (static_cast<int>(points_.size()) >= maxPoints && !points_.empty()) points_.pop_back();
  points_.insert(points_.begin(), Point{here, now});
}

void TrailRenderer::BuildStrip(std::vector<LineRenderer::StripVertex>& out) const {
  scratch_.clear();
  for (const Point& p : points_) scratch_.push_back(p.position);
  BuildLineStrip(scratch_, startWidth, endWidth, startColor, endColor, out);
}

void TrailRenderer::Emit(DrawContext& context) {
  BuildStrip(strip_);
  EmitLineStrip(context, strip_, vertices_, indices_);
}

}  // namespace engine
