#pragma once
// Tablet or phone, from the display's diagonal: computed once and kept for the process.
#include <optional>

class TabletDetectionHelper {
 public:
  static constexpr float TabletScreenDiagonalReferanceValue = 7.f;  // inches

  // Diagonal strictly above 7 inches.
  static bool IsTablet();
  // From the per-axis dpi of the display; when the platform cannot tell, a warning and
  // the engine's single dpi for both axes. Truncated to one decimal.
  static float DeviceDiagonalSizeInInches();
  static float TrimToOneDecimal(float value);

  // Forgets the kept answer (tests).
  static void ResetForTests() { isTablet.reset(); }

  static std::optional<bool> isTablet;
};
