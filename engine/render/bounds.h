#pragma once
// An axis-aligned box in world units, by centre and half-size.
#include "engine/core/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Whether the point lies inside in x and y (edges included); z is ignored in 2D.
  bool Contains2D(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
};

}  // namespace engine
