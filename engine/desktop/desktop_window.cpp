/*
 * Owns the SDL window and renderer and reports their state to the engine. Open sets SDL's hints,
 * starts the video subsystem and creates both objects, unwinding what it made if a step fails.
 * HandleEvent turns window events into redraw, pause and focus changes, and size or display
 * changes go through UpdateScreenFacts, which refreshes the pointer mapping, Screen and the device
 * facts together. FollowOrientation swaps the window's sides when the game's orientation setting
 * changes.
 */
#include "engine/desktop/desktop_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/application.h"
#include "engine/core/screen.h"
#include "engine/platform/device_facts.h"

namespace engine {
namespace {

// Used when the display reports no usable density.
constexpr float kUnknownDpi = 96.f;

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as missing.
  return value && *value;
}

// 9:16 (or 16:9) at most 85% of the display's usable area.
void DefaultSize(bool landscape, int& width, int& height) {
  // These bounds stay in use if SDL cannot report the display's.
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  const double across = landscape ? 16.0 : 9.0;
  const double down = landscape ? 9.0 : 16.0;
  // Height leads, and width takes over only if it would not fit. A portrait window on 1920x1080
  // gets 516x918; a landscape one on 1280x1024 would need 1547 across, so it becomes 1088x612.
  double h = usable.h * 0.85;
  double w = h * across / down;
  if (w > usable.w * 0.85) {
    w = usable.w * 0.85;
    h = w * down / across;
  }
  width = std::max(90, static_cast<int>(w));
  height = std::max(160, static_cast<int>(h));
}

int RenderDriverIndex(const std::string& name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  // Not -1, which SDL_CreateRenderer reads as "first suitable driver"; MakeRenderer treats a
  // negative index as not found.
  return -2;
}

// The first preferred locale as "de_DE", or empty when SDL knows none.
std::string PreferredLocale() {
  std::string text;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null, so an empty list is caught here.
    if (locales[0].language) {
      text = locales[0].language;
      if (locales[0].country) text += std::string("_") + locales[0].country;
    }
    // The list is a single allocation, so one SDL_free releases it with its strings.
    SDL_free(locales);
  }
  return text;
}

// SDL's software renderer on the window's own framebuffer (never one backed by GL).
// Drivers without a framebuffer of their own (Wayland) get SDL's usual one.
SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // Reset before the retry, so the second attempt runs with SDL's default behaviour.
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// "auto": accelerated, else software; otherwise the named driver or nothing.
SDL_Renderer* MakeRenderer(SDL_Window* window, const std::string& name) {
  if (name == "auto") {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return renderer;
    return MakeSoftwareRenderer(window);
  }
  if (name == "software") return MakeSoftwareRenderer(window);
  const int index = RenderDriverIndex(name);
  if (index < 0) {
    // Open builds its message from SDL_GetError, so the reason is stored there as for SDL's own
    // failures.
    SDL_SetError("SDL has no '%s' renderer", name.c_str());
    return nullptr;
  }
  return SDL_CreateRenderer(window, index, 0);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const DesktopWindowOptions& options, std::string& whyNot) {
  // Without a display server SDL would try the console's framebuffer; an explicit driver
  // (offscreen in tests) is taken as asked.
  if (!HasEnv("SDL_VIDEODRIVER") && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && !HasEnv("DISPLAY") &&
      !HasEnv("WAYLAND_DISPLAY")) {
    whyNot = "no display found";
    return nullptr;
  }
  // One finger is one touch: no mouse events made from touches, nor touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The game's sleep-timeout setting does nothing on a desktop: the screen saver is the system's.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The frame loop paces frames and handles SIGINT and SIGTERM itself.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only SDL draws on its renderer, so its commands may be batched (SDL leaves batching off
  // when a renderer is chosen by name).
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // The hints come first because SDL consults them while starting video and creating the window
  // and renderer. From here on, a failing step must pair this call with SDL_QuitSubSystem.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("the display could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  int width = options.width, height = options.height;
  // One missing dimension replaces both, so a size is never half given and half default.
  if (width <= 0 || height <= 0) DefaultSize(options.landscape, width, height);
  const bool software = options.renderer == "software";
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (!software) flags |= SDL_WINDOW_OPENGL;  // else SDL makes the window again for a GL renderer
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    whyNot = std::string("no window could be made: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = MakeRenderer(window, options.renderer);
  if (!renderer) {
    // The error text is read before the cleanup calls, which could overwrite it.
    whyNot = std::string("no renderer could be made: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Ownership of both handles passes to the object, whose destructor also ends the video
  // subsystem.
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer));
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
  ReadRendererInfo();
  const Uint32 flags = SDL_GetWindowFlags(window_);
  minimised_ = (flags & SDL_WINDOW_MINIMIZED) != 0;
}

void DesktopWindow::ReadRendererInfo() {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name ? info.name : "";
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  }
}

DesktopWindow::~DesktopWindow() {
  // Reverse order of creation: the renderer depends on the window, and both on the video
  // subsystem.
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::UpdateScreenFacts() {
  int pointWidth = 0, pointHeight = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(window_, &pointWidth, &pointHeight);
  SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
  // Without a usable pixel size the earlier facts are kept.
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  // Falls back to one point per pixel so the mapping holds no zero size.
  if (pointWidth <= 0 || pointHeight <= 0) {
    pointWidth = pixelWidth;
    pointHeight = pixelHeight;
  }
  // On high-density displays the two sizes differ: a window of 500 points may have 1000 pixels.
  // The mapping keeps both, while Screen gets pixels.
  mapping_ = {pointWidth, pointHeight, pixelWidth, pixelHeight};
  Screen::SetSize(pixelWidth, pixelHeight);

  // SDL answers a negative index on failure; the first display is used then.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  float dpi = 0.f, hdpi = 0.f, vdpi = 0.f;
  // Written as !(dpi > 0) so that NaN is rejected along with zero and negative values.
  if (SDL_GetDisplayDPI(display, &dpi, &hdpi, &vdpi) != 0 || !(dpi > 0.f)) dpi = kUnknownDpi;
  Screen::SetDpi(dpi);
  // Per-axis density only when the display reports it (0: unknown).
  if (!(hdpi > 0.f) || !(vdpi > 0.f)) hdpi = vdpi = 0.f;
  Screen::SetAxisDpi(hdpi, vdpi);
  SDL_DisplayMode mode{};
  Screen::SetRefreshRate(SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);

  // Starts from the current facts so that fields not set here keep their values.
  DeviceFacts facts = CurrentDeviceFacts();
  facts.screenWidth = pixelWidth;
  facts.screenHeight = pixelHeight;
  facts.dpi = dpi;
  // A square window counts as portrait.
  facts.orientation = pixelWidth > pixelHeight ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  const std::string locale = PreferredLocale();
  if (!locale.empty()) LanguageFromLocale(locale, facts.systemLanguage, facts.systemLanguageCode);
  SetDeviceFacts(std::move(facts));
}

DesktopWindow::OrientationSetting DesktopWindow::CurrentOrientationSetting() {
  return {Screen::orientation(), Screen::autorotateToPortrait(), Screen::autorotateToPortraitUpsideDown(),
          Screen::autorotateToLandscapeLeft(), Screen::autorotateToLandscapeRight()};
}

// Answers 1 for a wide window, -1 for a tall one and 0 for no preference. With autorotation,
// allowing both shapes or neither gives 0.
int DesktopWindow::WantedAspect(const OrientationSetting& s) {
  switch (s.orientation) {
    case ScreenOrientation::Portrait:
    case ScreenOrientation::PortraitUpsideDown:
      return -1;
    case ScreenOrientation::LandscapeLeft:
    case ScreenOrientation::LandscapeRight:
      return 1;
    default: {
      const bool portrait = s.portrait || s.portraitUpsideDown;
      const bool landscape = s.landscapeLeft || s.landscapeRight;
      return landscape == portrait ? 0 : (landscape ? 1 : -1);
    }
  }
}

void DesktopWindow::FollowOrientation() {
  const OrientationSetting setting = CurrentOrientationSetting();
  // The first call only records the setting, so the window keeps its opening size until the game
  // changes its mind.
  if (!orientationSeen_) {
    orientationSeen_ = true;
    orientation_ = setting;
    return;
  }
  if (setting == orientation_) return;
  orientation_ = setting;
  const int wanted = WantedAspect(setting);
  if (wanted == 0) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // Already the wanted shape, so a size the user picked is left alone.
  if ((wanted > 0) == (width > height)) return;
  // Swapping the sides keeps the area: 516x918 becomes 918x516.
  SDL_SetWindowSize(window_, height, width);
  needsRedraw_ = true;
  // Called directly so that the game sees the new size without waiting for SDL's resize event.
  UpdateScreenFacts();
}

void DesktopWindow::Minimise() { SDL_MinimizeWindow(window_); }

void DesktopWindow::SetPaused() {
  // Either state pauses, and both must end to resume. A window minimised and then hidden sends one
  // pause, and showing it while still minimised sends nothing.
  const bool paused = minimised_ || hidden_;
  if (paused == paused_) return;
  paused_ = paused;
  // The front end skips unchanged frames, so returning needs an explicit redraw request.
  if (!paused) needsRedraw_ = true;
  Application::NotifyPause(paused);
}

bool DesktopWindow::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    // Only a device reset loses ordinary textures; a targets reset loses just the contents of
    // render targets. The count lets the front end notice it later, in Present.
    if (event.type == SDL_RENDER_DEVICE_RESET) ++deviceResets_;
    needsRedraw_ = true;
    return true;
  }
  // False hands the event on to the input source.
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED: needsRedraw_ = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      UpdateScreenFacts();
      needsRedraw_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; SetPaused(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; SetPaused(); break;
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; SetPaused(); break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; SetPaused(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      // Repeated focus events are dropped, so the application hears only real changes.
      if (focused != focused_) {
        focused_ = focused;
        Application::NotifyFocus(focused);
      }
      break;
    }
    default: break;
  }
  // Window events without a case of their own also count as handled and do not reach the input.
  return true;
}

}  // namespace engine
