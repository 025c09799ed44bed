/*
 * Decides between portrait and landscape and applies the choice to the screen. A saved format
 * wins; otherwise the tablet test decides and its answer is saved, so even the plain query
 * IsLandscape can write the preferences.
 */
#include "shell/utilities/screen_format_detection_helper.h"

#include "engine/core/screen.h"
#include "engine/platform/player_prefs.h"
#include "shell/utilities/tablet_detection_helper.h"

int ScreenFormatDetectionHelper::GetSavedScreenFormat() {
  return engine::PlayerPrefs::Instance().GetInt(PreferedScreenFormat, 0);
}

void ScreenFormatDetectionHelper::SetSavedScreenFormat(int format) {
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.SetInt(PreferedScreenFormat, format);
  prefs.Save();
}

bool ScreenFormatDetectionHelper::IsLandscape() {
  int saved = GetSavedScreenFormat();
  // Zero means nothing is saved yet; a nonzero value other than Landscape counts as portrait.
  if (saved != 0) return saved == static_cast<int>(ScreenFormat::Landscape);
  bool tablet = TabletDetectionHelper::IsTablet();
  SetSavedScreenFormat(static_cast<int>(tablet ? ScreenFormat::Landscape : ScreenFormat::Portrait));
  return tablet;
}

void ScreenFormatDetectionHelper::SetupScreenOrientation() {
  bool landscape = IsLandscape();
  engine::Screen::SetOrientation(landscape ? engine::ScreenOrientation::LandscapeLeft
                                           : engine::ScreenOrientation::Portrait);
  // Landscape passes false, false, true, true and portrait true, false, false, false, set before
  // autorotation is switched on.
  engine::Screen::SetAutorotate(!landscape, false, landscape, landscape);
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

float ScreenFormatDetectionHelper::AspectRatio() {
  // Converted before dividing, as whole numbers would turn 1080 / 2400 into 0 instead of 0.45.
  return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}
