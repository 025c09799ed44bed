#pragma once
// An orthographic 2D camera. It looks along +z from its object's world position and shows
// orthographicSize world units above and below its centre; the width follows the screen's
// aspect. Screen points are in pixels with (0, 0) at the bottom-left of the screen and z
// the distance in front of the camera; viewport points run 0..1 across the screen. The
// camera's rotation is not used: the view is always axis-aligned.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/render/color.h"

namespace engine {

class Camera final : public Copyable<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first active and enabled camera whose object is tagged "MainCamera", in creation
  // order; empty when there is none.
  static Ref<Camera> main();
  // main(), else the first active and enabled camera; empty when there is none.
  static Ref<Camera> MainOrAny();

  float orthographicSize = 5.f;
  Color backgroundColor = Color::FromBytes(49, 77, 121);

  // The screen this camera renders to, in pixels (the engine screen's size).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Screen pixels per world unit (0 when the size or the screen is not usable).
  float pixelsPerUnit() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  // The same conversions for a target of width x height pixels (the renderer's frame).
  Vector3 WorldToScreenPoint(Vector3 world, int width, int height) const;
  Vector3 ScreenToWorldPoint(Vector3 screen, int width, int height) const;
};

}  // namespace engine
