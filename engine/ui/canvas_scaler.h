#pragma once
// Sets its canvas's scale factor each frame. ScaleWithScreenSize compares the screen with
// referenceResolution: matchWidthOrHeight 0 follows the width, 1 the height, between
// blends the two on a log scale (Expand and Shrink take the smaller or larger factor).
#include "engine/core/component.h"
#include "engine/core/vector2.h"

namespace engine {

class Canvas;

class CanvasScaler final : public Copyable<CanvasScaler> {
 public:
  enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.f;  // ConstantPixelSize
  Vector2 referenceResolution{800.f, 600.f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.f;
  float referencePixelsPerUnit = 100.f;
  float physicalUnitDpi = 96.f;  // ConstantPhysicalSize: the dpi at which the layout was made

  // The factor for a screen of that size and dpi.
  float ScaleFor(float screenWidth, float screenHeight, float dpi) const;
  // Applies the factor for the engine screen to the canvas.
  void Handle(Canvas& canvas) const;
};

}  // namespace engine
