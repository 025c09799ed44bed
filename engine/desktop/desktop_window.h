#pragma once
// The desktop window: one resizable SDL window (portrait 9:16 unless landscape is asked
// for) with its SDL renderer. It feeds the engine's screen facts (size in pixels, so a
// high-density display is drawn at full resolution; density, 96 dpi when unknown; refresh
// rate, 60 when unknown) and the device facts (screen, orientation, system language), and
// turns window events into the application's focus and pause notifications: focus loss,
// and minimising or hiding the window (paused until it is shown again). It also says when
// the window must be drawn again although the game's picture did not change (exposed,
// resized, the render device reset).
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/screen.h"
#include "engine/desktop/sdl_input_source.h"

namespace engine {

struct DesktopWindowOptions {
  std::string title = "Gem Rush";
  bool landscape = false;
  // "auto": SDL's accelerated renderer, else the software one; or an SDL render driver
  // name ("opengl", "opengles2", "software"), which must then be available.
  std::string renderer = "auto";
  // The window's size in points; 0 picks 9:16 (or 16:9) fitting the display.
  int width = 0;
  int height = 0;
};

class DesktopWindow {
 public:
  // Opens the window, initialising SDL's video; null with the reason when there is no
  // display to open or no renderer to be had.
  static std::unique_ptr<DesktopWindow> Open(const DesktopWindowOptions& options, std::string& whyNot);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Window events; answers whether the event was one. Quit requests are the caller's.
  bool HandleEvent(const SDL_Event& event);
  // Reads the window's size, density and refresh rate into the engine screen and the
  // device facts (a world must be running).
  void UpdateScreenFacts();
  // When the game changes the screen orientation (portrait, landscape, or the pair it lets
  // the device turn to), the window takes that aspect: its sides swap. A user's resizing
  // is never undone; only a change of the setting acts.
  void FollowOrientation();
  void Minimise();

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The SDL render driver in use ("opengl", "software", ...).
  const std::string& rendererName() const { return rendererName_; }
  bool accelerated() const { return accelerated_; }
  const PointsToPixels& mapping() const { return mapping_; }

  // Set on expose, resize and device reset; the presenter clears it once it has drawn.
  bool needsRedraw() const { return needsRedraw_; }
  void ClearRedraw() { needsRedraw_ = false; }
  // Counts render device resets: textures made before one must be made again.
  int deviceResets() const { return deviceResets_; }
  bool minimised() const { return minimised_ || hidden_; }

 private:
  DesktopWindow(SDL_Window* window, SDL_Renderer* renderer);
  void SetPaused();
  void ReadRendererInfo();
  struct OrientationSetting {
    ScreenOrientation orientation;
    bool portrait, portraitUpsideDown, landscapeLeft, landscapeRight;
    bool operator==(const OrientationSetting&) const = default;
  };
  static OrientationSetting CurrentOrientationSetting();
  // Landscape, portrait, or no preference (automatic rotation to both).
  static int WantedAspect(const OrientationSetting& setting);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::string rendererName_;
  bool accelerated_ = false;
  PointsToPixels mapping_;
  bool needsRedraw_ = true;
  int deviceResets_ = 0;
  bool minimised_ = false;
  bool hidden_ = false;
  bool paused_ = false;
  bool focused_ = true;
  OrientationSetting orientation_{};
  bool orientationSeen_ = false;
};

}  // namespace engine
