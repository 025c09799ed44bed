#pragma once
// The game on a desktop: the window, its input and the platform actions, attached to the
// current world for their lifetime.
//
// Early in every frame (a frame hook) the pending SDL events are handled: window events
// reach the window (focus, pause, expose, resize), input events the SDL input source that
// is the engine's input meanwhile, and a close request becomes the application's orderly
// quit. Focus loss ends fingers and the held button. The platform actions minimise the
// window for "move to the background" and open addresses with the URL opener.
//
// After each frame Present shows the renderer's draw list: drawn on the GPU by the draw-list
// back-end when SDL's renderer is accelerated, else rasterized in software and copied to the
// window. A frame whose list did not change is not presented again, unless the window must
// be redrawn (exposed, resized, shown again, device reset). Nothing is drawn while the
// window is minimised or hidden.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/sdl_draw_list_renderer.h"
#include "engine/desktop/sdl_frame_presenter.h"
#include "engine/desktop/sdl_screen_capture.h"
#include "engine/desktop/sdl_input_source.h"
#include "engine/input/input.h"
#include "engine/platform/platform_actions.h"
#include "engine/render/renderer.h"

namespace engine {

class DesktopFrontEnd {
 public:
  // Opens the window for the current world; null with the reason when there is none.
  static std::unique_ptr<DesktopFrontEnd> Open(const DesktopWindowOptions& options, std::string& whyNot);
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  // Handles every pending event, then starts the input's new frame. The frame hook calls it.
  void PumpEvents();
  // Shows the renderer's latest frame; answers whether it presented one.
  bool Present(Renderer& renderer);
  // Sleeps at most seconds, waking early when an event arrives (LoopOptions::waitForEvents).
  void WaitForEvents(double seconds);
  // Ends a WaitForEvents in progress at once; safe from any thread (LoopOptions::wakeWait).
  static void WakeWait();
  // Whether the frame's events left the game idle: none arrived, no finger or button is
  // held, the window needs no redraw (LoopOptions::frameWasIdle, with the draw list).
  bool inputIdle() const;

  DesktopWindow& window() { return *window_; }
  SdlInputSource& input() { return *input_; }
  // Camera snapshots (the modal blur), also the world's ScreenCaptureService while the front
  // end lives: read back from the GPU when the renderer is accelerated, else drawn in software.
  IScreenCapture& screenCapture() { return *capture_; }
  // Frames presented so far.
  std::int64_t presentedFrames() const { return presentedFrames_; }
  // "window (opengl)" and the like.
  std::string Describe() const;

 private:
  explicit DesktopFrontEnd(std::unique_ptr<DesktopWindow> window);

  std::unique_ptr<DesktopWindow> window_;
  std::shared_ptr<SdlInputSource> input_;
  ScopedInputSource inputScope_;
  std::shared_ptr<PlatformActions> previousActions_;
  SdlFramePresenter framePresenter_;
  SdlDrawListRenderer drawer_;
  std::shared_ptr<IScreenCapture> capture_;
  SdlScreenCapture* gpuCapture_ = nullptr;  // capture_ when it reads back from the GPU
  std::int64_t presentedFrames_ = 0;
  bool eventsThisFrame_ = false;
  int seenDeviceResets_ = 0;
  Subscription frameHook_;
};

}  // namespace engine
