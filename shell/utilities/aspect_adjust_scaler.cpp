/*
 * Chooses a canvas scaler's match from the screen ratio, replacing the laid-out value only at the
 * extremes.
 */
#include "shell/utilities/aspect_adjust_scaler.h"

#include "engine/core/game_object.h"
#include "shell/utilities/screen_format_detection_helper.h"

float AspectAdjustScaler::MatchFor(float ratio, float laidOut) {
  if (ratio >= ScreenFormatDetectionHelper::MaxAspectRatio) return 1.f;
  // Strictly below: 720x1280 is exactly 0.5625 and keeps the laid-out match.
  if (ratio < ScreenFormatDetectionHelper::MinAspectRatio) return 0.f;
  return laidOut;
}

void AspectAdjustScaler::Start() {
  if (!scaler) scaler = gameObject().GetComponent<engine::CanvasScaler>();
  if (!scaler) return;
  _matchWidthOrHeight = scaler->matchWidthOrHeight;
  _ratio = ScreenFormatDetectionHelper::AspectRatio();
  scaler->matchWidthOrHeight = MatchFor(_ratio, _matchWidthOrHeight);
}
