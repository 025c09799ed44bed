#pragma once
// An orthographic 2D camera. It looks along +z from its object's world position and shows
// orthographicSize world units above and below its centre; the width follows the aspect of
// its viewport. Several cameras draw in depth order (lowest first), each into its viewport
// rectangle (rect, 0..1 of the screen) and each drawing the objects whose layer its culling
// mask holds.
//
// Screen points are in pixels with (0, 0) at the bottom-left of the screen and z the
// distance in front of the camera; viewport points run 0..1 across the camera's viewport
// rectangle. The camera's rotation is not used: the view is always axis-aligned.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/render/color.h"

namespace engine {

enum class CameraClearFlags : int {
  Skybox = 1,      // drawn as SolidColor (there is no sky in 2D)
  SolidColor = 2,  // fills the viewport with backgroundColor first
  Depth = 3,       // draws over what earlier cameras drew
  Nothing = 4,     // the same as Depth here
};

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
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // Cameras draw from the lowest depth up; equal depths in creation order.
  float depth = 0.f;
  // Layers drawn (bit n for layer n): every layer by default.
  std::uint32_t cullingMask = ~0u;
  // The viewport rectangle, 0..1 of the screen from its bottom-left corner.
  Rect rect{0.f, 0.f, 1.f, 1.f};

  // The screen this camera renders to, in pixels (the engine screen's size).
  int screenWidth() const;
  int screenHeight() const;
  // The viewport in screen pixels (bottom-left based) and its size.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Screen pixels per world unit (0 when the size or the screen is not usable).
  float pixelsPerUnit() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // The same conversions for a screen of width x height pixels (a render target); the
  // viewport rectangle applies to it.
  Vector3 WorldToScreenPoint(Vector3 world, int width, int height) const;
  Vector3 ScreenToWorldPoint(Vector3 screen, int width, int height) const;
};

}  // namespace engine
