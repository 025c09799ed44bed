#pragma once
// Portrait or landscape. The first start decides from the tablet test and stores the
// answer, so the format stays fixed until the player changes it in the settings.
class ScreenFormatDetectionHelper {
 public:
  enum class ScreenFormat : int { Unknown = 0, Portrait = 1, Landscape = 2 };

  static constexpr const char* PreferedScreenFormat = "qmu_prefered_screen_format";
  static constexpr float MinAspectRatio = 0.5625f;  // 9:16
  static constexpr float MaxAspectRatio = 1.0f;

  static bool IsLandscape();
  static bool IsPortrait() { return !IsLandscape(); }
  static bool IsWebGL() { return false; }
  static int GetSavedScreenFormat();
  // Stores the format and saves the preferences at once.
  static void SetSavedScreenFormat(int format);
  // Fixes the orientation (and on the desktop the window's aspect) to the format.
  static void SetupScreenOrientation();
  static float AspectRatio();
};
