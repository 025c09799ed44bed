/*
 * Picks the landscape or portrait sprite once at start, and does nothing when the object has no
 * image.
 */
#include "shell/main_menu/orientation_image_selector.h"

#include "engine/core/game_object.h"
#include "shell/utilities/screen_format_detection_helper.h"

void OrientationImageSelector::Start() {
  _image = GetComponent<engine::Image>();
  if (!_image) return;
  _image->sprite = ScreenFormatDetectionHelper::IsLandscape() ? landscapeImage : portraitImage;
}
