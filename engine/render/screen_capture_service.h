#pragma once
// The world's screen capture for snapshots (the modal background's blur): a window
// back-end that can read pixels back installs one; headless worlds leave it empty, and
// callers then show no snapshot.
#include <memory>

#include "engine/render/screen_capture.h"

namespace engine {

class Runtime;

struct ScreenCaptureService {
  explicit ScreenCaptureService(Runtime&) {}
  std::shared_ptr<IScreenCapture> capture;
};

}  // namespace engine
