#pragma once
// How one camera, or the overlay, maps the world onto a target of pixels. Renderables get
// one in their DrawContext; a screen-space canvas without a camera draws through the
// overlay view, whose world units are screen pixels (y upwards from the bottom-left).
#include <cstdint>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/affine2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect_int.h"

namespace engine {

class Camera;
class Transform;

struct RenderView {
  const Camera* camera = nullptr;  // null for the overlay
  int targetWidth = 0;
  int targetHeight = 0;
  RectInt viewport;              // the camera's part of the target, top-left based
  Affine2D worldToTarget;        // world x, y to target pixels (z is not used)
  float pixelsPerUnit = 1.f;     // target pixels per world unit
  std::uint32_t cullingMask = ~0u;

  // The view of a camera (its viewport rectangle of the target).
  static RenderView ForCamera(const Camera& camera, int targetWidth, int targetHeight);
  // The overlay: screen pixels of a screenWidth x screenHeight screen onto the target.
  static RenderView Overlay(int targetWidth, int targetHeight, int screenWidth, int screenHeight);

  Vector2 WorldToTarget(Vector3 world) const { return worldToTarget.Apply({world.x, world.y}); }
  Vector3 TargetToWorld(Vector2 target) const;
  // A transform's local x-y plane to target pixels (its whole hierarchy included).
  Affine2D LocalToTarget(const Transform& transform) const;
  // The pixel box around four world corners, within the viewport (for masks).
  ClipRect WorldRectToClip(const Vector3 (&corners)[4]) const;
  ClipRect viewportClip() const {
    return {static_cast<float>(viewport.x), static_cast<float>(viewport.y),
            static_cast<float>(viewport.x + viewport.width), static_cast<float>(viewport.y + viewport.height)};
  }
  // Whether objects of a layer are drawn by this view (the overlay draws every layer).
  bool Draws(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
};

}  // namespace engine
