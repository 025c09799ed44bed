#pragma once
// Screen facts and display settings. Headless runs keep the defaults; a display back-end
// sets what it knows. The refresh rate is 60 when unknown.
#include "engine/platform/device_facts.h"

namespace engine {

struct ScreenState {
  int width = 720;
  int height = 1280;
  float dpi = 160.f;
  int refreshRate = 60;
  int sleepTimeout = -2;  // SleepTimeout::SystemSetting
  // Per-axis density of the display; 0 when the platform cannot tell.
  float xdpi = 0.f;
  float ydpi = 0.f;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = false;
  bool autorotateToLandscapeLeft = false;
  bool autorotateToLandscapeRight = false;
};

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static int refreshRate();
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  // Desktop windows take the aspect of the orientation: portrait or landscape; under
  // AutoRotation the allowed rotations decide (landscape when only landscape is allowed).
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static bool autorotateToPortrait();
  static bool autorotateToPortraitUpsideDown();
  static bool autorotateToLandscapeLeft();
  static bool autorotateToLandscapeRight();
  static void SetAutorotate(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);
  static float xdpi();
  static float ydpi();
  // For display back-ends and tests.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetAxisDpi(float xdpi, float ydpi);
  static void SetRefreshRate(int hz);  // 0 or less means unknown (60)
};

}  // namespace engine
