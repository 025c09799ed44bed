/*
 * Turns the screen's size and dpi into a scale factor by the chosen mode and hands it to the
 * canvas with the reference pixel density. ScaleFor only computes; Handle reads the engine screen
 * and writes to the canvas.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor;
    case ScaleMode::ConstantPhysicalSize: return dpi > 0.f && physicalUnitDpi > 0.f ? dpi / physicalUnitDpi : 1.f;
    case ScaleMode::ScaleWithScreenSize: break;
  }
  // The negated tests also catch NaN, and keep zero sizes away from the divisions and logarithms
  // below.
  if (!(referenceResolution.x > 0.f) || !(referenceResolution.y > 0.f) || !(screenWidth > 0.f) ||
      !(screenHeight > 0.f))
    return 1.f;
  const float w = screenWidth / referenceResolution.x;
  const float h = screenHeight / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  const float logW = std::log2(w), logH = std::log2(h);
  // Factors of 4 and 1 at match 0.5 have logs 2 and 0, so the blend is 1 and the result 2, where a
  // plain average would give 2.5.
  return std::exp2(logW + (logH - logW) * match);
}

void CanvasScaler::Handle(Canvas& canvas) const {
  canvas.SetScaleFactor(ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                                 Screen::dpi()));
  canvas.referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace engine
