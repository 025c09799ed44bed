/*
 * Reads and writes the display settings held by the current world. Getters go through State() and
 * also work without a world; setters go through Runtime::Require(). A setter only stores its value
 * in the ScreenState, and applying it is left to whoever reads that.
 */
#include "engine/core/screen.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
// The result refers to the world's own state, not a copy, so read from it at once and don't keep
// it beyond the world's life.
const ScreenState& State() {
  static const ScreenState defaults;
  auto* world = Runtime::Current();
  return world ? world->screen() : defaults;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
int Screen::refreshRate() {
  // The raw value is stored and unknown rates are mapped on reading: 0 or -1 gives 60, while 120
  // stays 120.
  int hz = State().refreshRate;
  return hz > 0 ? hz : 60;
}
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { Runtime::Require().screen().sleepTimeout = timeout; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { Runtime::Require().screen().orientation = orientation; }
bool Screen::autorotateToPortrait() { return State().autorotateToPortrait; }
bool Screen::autorotateToPortraitUpsideDown() { return State().autorotateToPortraitUpsideDown; }
bool Screen::autorotateToLandscapeLeft() { return State().autorotateToLandscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return State().autorotateToLandscapeRight; }
void Screen::SetAutorotate(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight) {
  auto& s = Runtime::Require().screen();
  s.autorotateToPortrait = portrait;
  s.autorotateToPortraitUpsideDown = portraitUpsideDown;
  s.autorotateToLandscapeLeft = landscapeLeft;
  s.autorotateToLandscapeRight = landscapeRight;
}
float Screen::xdpi() { return State().xdpi; }
float Screen::ydpi() { return State().ydpi; }
// Changes the per-axis values only; dpi() keeps its own.
void Screen::SetAxisDpi(float xdpi, float ydpi) {
  auto& s = Runtime::Require().screen();
  s.xdpi = xdpi;
  s.ydpi = ydpi;
}
void Screen::SetSize(int width, int height) {
  auto& s = Runtime::Require().screen();
  s.width = width;
  s.height = height;
}
void Screen::SetDpi(float dpi) { Runtime::Require().screen().dpi = dpi; }
void Screen::SetRefreshRate(int hz) { Runtime::Require().screen().refreshRate = hz; }

}  // namespace engine
