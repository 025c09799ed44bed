/*
 * Narrows a rectangle's anchors to a band of the screen when the ratio is extreme. Start keeps the
 * laid-out anchors and passes them with the screen's measures to the static Adjust, which depends
 * on nothing but its arguments.
 */
#include "shell/utilities/aspect_adjust_rect.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "shell/utilities/screen_format_detection_helper.h"

void AspectAdjustRect::Start() {
  if (DoNotAdjust) return;
  if (!target) target = gameObject().GetComponent<engine::RectTransform>();
  if (!target) return;
  _anchorMin = target->anchorMin;
  _anchorMax = target->anchorMax;
  _ratio = ScreenFormatDetectionHelper::AspectRatio();
  Adjust(*target, _anchorMin, _anchorMax, _ratio, static_cast<float>(engine::Screen::width()),
         static_cast<float>(engine::Screen::height()), AlignBottom);
}

void AspectAdjustRect::Adjust(engine::RectTransform& rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              float ratio, float width, float height, bool alignBottom) {
  if (ratio < ScreenFormatDetectionHelper::MinAspectRatio - DeadZone) {
    // Half of the spare height as a share of the screen: 1080x2400 needs 1920 rows, so a = 480 /
    // 2400 / 2 = 0.1.
    float a = (height - width / ScreenFormatDetectionHelper::MinAspectRatio) / height * 0.5f;
    rect.anchorMin = {anchorMin.x, alignBottom ? anchorMin.y : a};
    rect.anchorMax = {anchorMax.x, 1.f - a};
  } else if (ratio >= ScreenFormatDetectionHelper::MaxAspectRatio + DeadZone) {
    // The same for the width: 2048x1536 gives 512 / 2048 / 2 = 0.125 on each side.
    float b = (width - height) / width * 0.5f;
    rect.anchorMin = {b, anchorMin.y};
    rect.anchorMax = {1.f - b, anchorMax.y};
  } else {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
  }
}
