// The SDL window back-end: one window that shows the renderer's frame after every frame,
// uploaded into a streaming texture. Window events become the application's quit, focus
// and pause notifications; a resize changes the engine screen, so the next frame is drawn
// at the window's size in pixels.
#include <SDL.h>

#include <cstdlib>

#include "app/display.h"
#include "engine/core/application.h"
#include "engine/core/screen.h"

namespace {

// Window size in points, not pixels: on a display with a scale of 2 the frame becomes 720 x 1280.
constexpr int kWindowWidth = 360;
constexpr int kWindowHeight = 640;

// Owns the window, the renderer and one reference to SDL's video subsystem, all taken over from
// MakeWindowDisplay.
class SdlDisplay final : public Display {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    UpdateScreenSize();
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) engine::Screen::SetRefreshRate(mode.refresh_rate);
  }
  // Tears down in reverse order of creation, since the texture belongs to the renderer and the
  // renderer to the window. The last call balances the SDL_InitSubSystem in MakeWindowDisplay.
  ~SdlDisplay() override {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Events are drained before drawing. After a resize the frame passed in may still have the old
  // size; the copy without rectangles stretches it over the window until one of the new size
  // arrives.
  void Present(const engine::Texture& frame) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) engine::Application::Quit();
      if (event.type != SDL_WINDOWEVENT) continue;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine::Application::NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine::Application::NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine::Application::NotifyPause(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        default: break;
      }
    }
    // Black is what remains visible when Upload fails or the frame is empty.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (Upload(frame)) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  std::string Describe() const override { return "window"; }

 private:
  // The window's size in pixels (more than its size in points on a high-density screen).
  void UpdateScreenSize() {
    // Both stay 0 if the query fails, and the engine then keeps its previous screen size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0) engine::Screen::SetSize(w, h);
  }

  // Copies the frame into the streaming texture, remade when the frame's size changes.
  bool Upload(const engine::Texture& frame) {
    if (frame.empty()) return false;
    // After a failed creation texture_ is null, so the next frame tries again even if its size is
    // unchanged.
    if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                   frame.height());
      if (!texture_) return false;
      // Without this, alpha in the frame could mix with the black clear colour: a white pixel at
      // alpha 128 would show as mid-grey.
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
      textureWidth_ = frame.width();
      textureHeight_ = frame.height();
    }
    return SDL_UpdateTexture(texture_, nullptr, frame.pixels().data(), frame.pitch()) == 0;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace

// Returns null with the reason in whyNot on failure, after undoing the steps that had succeeded;
// on success whyNot is left alone.
std::unique_ptr<Display> MakeWindowDisplay(std::string& whyNot) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as missing, and SDL is not started unless one of the
  // two names a display.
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
  // The software fallback does not ask for vertical sync, so presenting may no longer pace the
  // frames.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    // The error text is read before the clean-up, as later SDL calls may replace it.
    whyNot = std::string("no renderer could be made: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlDisplay>(window, renderer);
}
