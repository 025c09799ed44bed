#pragma once
// A transform's local placement as a 2D map (translation, rotation, scale seen from the
// front: the rotation's x and y axes projected on the plane).
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/render/affine2d.h"

namespace engine {

inline Affine2D PlacementMap(Vector3 position, Quaternion rotation, Vector3 scale) {
  const Vector3 ax = rotation * Vector3{scale.x, 0.f, 0.f};
  const Vector3 ay = rotation * Vector3{0.f, scale.y, 0.f};
  return {ax.x, ax.y, ay.x, ay.y, position.x, position.y};
}

}  // namespace engine
