// The SDL window back-end: one window, cleared and presented after every frame. Window
// events become the application's quit, focus and pause notifications.
#include <SDL.h>

#include <cstdlib>

#include "app/display.h"
#include "engine/core/application.h"
#include "engine/core/screen.h"

namespace {

constexpr int kWindowWidth = 360;
constexpr int kWindowHeight = 640;

class SdlDisplay final : public Display {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0) engine::Screen::SetSize(w, h);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) engine::Screen::SetRefreshRate(mode.refresh_rate);
  }
  ~SdlDisplay() override {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Present() override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) engine::Application::Quit();
      if (event.type != SDL_WINDOWEVENT) continue;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine::Application::NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine::Application::NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine::Application::NotifyPause(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: engine::Screen::SetSize(event.window.data1, event.window.data2); break;
        default: break;
      }
    }
    SDL_SetRenderDrawColor(renderer_, 24, 20, 48, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }

  std::string Describe() const override { return "window"; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

}  // namespace

std::unique_ptr<Display> MakeWindowDisplay(std::string& whyNot) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    whyNot = "no display found";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("the display could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("Gem Rush", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                        kWindowHeight, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!window) {
    whyNot = std::string("no window could be made: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    whyNot = std::string("no renderer could be made: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlDisplay>(window, renderer);
}
