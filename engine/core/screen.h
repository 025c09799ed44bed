#pragma once
// Screen facts and display settings. Headless runs keep the defaults; a display back-end
// sets what it knows. The refresh rate is 60 when unknown.
namespace engine {

struct ScreenState {
  int width = 720;
  int height = 1280;
  float dpi = 160.f;
  int refreshRate = 60;
  int sleepTimeout = -2;  // SleepTimeout::SystemSetting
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
  // For display back-ends and tests.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetRefreshRate(int hz);  // 0 or less means unknown (60)
};

}  // namespace engine
