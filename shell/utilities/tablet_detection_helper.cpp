/*
 * Tells tablets from phones by turning the screen's pixels into inches. IsTablet measures on its
 * first call and keeps the answer in isTablet, so later changes of size or dpi have no effect
 * until that is reset.
 */
#include "shell/utilities/tablet_detection_helper.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/screen.h"
#include "engine/runtime/format.h"
#include "foundation/logging/zyn_debug.h"

std::optional<bool> TabletDetectionHelper::isTablet;

bool TabletDetectionHelper::IsTablet() {
  // The diagonal arrives truncated, so 7.05 inches becomes 7.0 and is not above the limit.
  if (!isTablet) isTablet = DeviceDiagonalSizeInInches() > TabletScreenDiagonalReferanceValue;
  return *isTablet;
}

namespace {
float Diagonal(float xdpi, float ydpi) {
  // Pixels over dpi are inches: 1080x2400 at 420 is about 2.57 by 5.71, a diagonal of 6.27 that is
  // trimmed to 6.2.
  float w = static_cast<float>(engine::Screen::width()) / xdpi;
  float h = static_cast<float>(engine::Screen::height()) / ydpi;
  return std::sqrt(w * w + h * h);
}
}  // namespace

float TabletDetectionHelper::DeviceDiagonalSizeInInches() {
  try {
    float xdpi = engine::Screen::xdpi(), ydpi = engine::Screen::ydpi();
    // Written as negations so that NaN is refused along with zero and negatives; the throw leads
    // to the fallback below.
    if (!(xdpi > 0.f) || !(ydpi > 0.f)) throw std::runtime_error("the display reports no per-axis dpi");
    return TrimToOneDecimal(Diagonal(xdpi, ydpi));
  } catch (const std::exception& e) {
    float dpi = engine::Screen::dpi();
    ZynDebug::LogWarning("[DPI calc exception]",
                         engine::Format("Something went wrong with TabletDetectionHelper.GetDPI dpi from loom: {0} \n exception: {1}",
                                        dpi, std::string(e.what())));
    return TrimToOneDecimal(Diagonal(dpi, dpi));
  }
}

float TabletDetectionHelper::TrimToOneDecimal(float value) {
  return static_cast<float>(static_cast<int>(value * 10.f)) / 10.f;
}
