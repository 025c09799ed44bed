/*
 * Connects an SDL window to the running world: it installs input, screen capture, platform actions
 * and a polling hook, and undoes them on destruction. The hook pumps events each frame, offering
 * them to the window first and to the input source if the window declines. Present then draws the
 * frame only when something changed, on the GPU or through the software presenter. Device resets
 * are noticed by comparing the window's counter with the last one seen.
 */
#include "engine/desktop/desktop_front_end.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/render/screen_capture_service.h"

namespace engine {
namespace {

// Opens addresses as before; moving to the background minimises the window.
class DesktopPlatformActions final : public PlatformActions {
 public:
  DesktopPlatformActions(DesktopWindow& window, std::shared_ptr<PlatformActions> previous)
      : window_(window), previous_(std::move(previous)) {}
  bool OpenURL(const std::string& url) override { return previous_->OpenURL(url); }
  void MoveToBackground() override { window_.Minimise(); }

 private:
  DesktopWindow& window_;
  std::shared_ptr<PlatformActions> previous_;
};

}  // namespace

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(const DesktopWindowOptions& options, std::string& whyNot) {
  auto window = DesktopWindow::Open(options, whyNot);
  if (!window) return nullptr;
  return std::unique_ptr<DesktopFrontEnd>(new DesktopFrontEnd(std::move(window)));
}

DesktopFrontEnd::DesktopFrontEnd(std::unique_ptr<DesktopWindow> window)
    : window_(std::move(window)),
      input_(std::make_shared<SdlInputSource>()),
      inputScope_(input_),
      framePresenter_(window_->renderer()),
      drawer_(window_->renderer()) {
  if (window_->accelerated()) {
    auto gpu = std::make_shared<SdlScreenCapture>(window_->renderer(), drawer_);
    // Only a typed view for DropTarget; capture_ holds the ownership.
    gpuCapture_ = gpu.get();
    capture_ = std::move(gpu);
  } else {
    capture_ = std::make_shared<SoftwareScreenCapture>();
  }
  Runtime::Require().Service<ScreenCaptureService>().capture = capture_;
  window_->UpdateScreenFacts();
  previousActions_ =
      Platform::SetActions(std::make_shared<DesktopPlatformActions>(*window_, Platform::SharedActions()));
  frameHook_ = Runtime::Require().AddPollingHook([this] { PumpEvents(); });
}

DesktopFrontEnd::~DesktopFrontEnd() {
  // The hook captures this, so it goes before the rest is taken down.
  frameHook_.Reset();
  // The world may already be gone, or another capture may have been installed since; only our own
  // is cleared.
  if (Runtime* world = Runtime::Current())
    if (auto* service = world->FindService<ScreenCaptureService>(); service && service->capture == capture_)
      service->capture.reset();
  Platform::SetActions(std::move(previousActions_));
}

void DesktopFrontEnd::PumpEvents() {
  SDL_Event event;
  eventsThisFrame_ = false;
  while (SDL_PollEvent(&event)) {
    eventsThisFrame_ = true;
    if (event.type == SDL_QUIT) {
      Application::Quit();
      continue;
    }
    // Focus is compared before and after the window handles the event, so held input is released
    // only on the change from focused to unfocused.
    const bool hadFocus = Application::isFocused();
    if (window_->HandleEvent(event)) {
      if (hadFocus && !Application::isFocused()) input_->ReleaseAll();
      continue;
    }
    input_->HandleEvent(event, window_->mapping());
  }
  window_->FollowOrientation();
  // Runs after the queue is drained, so the events just read are in before the input's frame
  // advances.
  input_->AdvanceFrame();
  // Input, window events and a held pointer can change anything the game shows.
  if (!inputIdle()) Runtime::Require().NoteChange();
}

bool DesktopFrontEnd::Present(Renderer& renderer) {
  // A device reset invalidates GPU resources, so the cached ones are dropped before anything is
  // drawn with them.
  if (window_->deviceResets() != seenDeviceResets_) {
    seenDeviceResets_ = window_->deviceResets();
    framePresenter_.DropTexture();
    drawer_.DropTextures();
    if (gpuCapture_) gpuCapture_->DropTarget();
  }
  // Returns before ClearRedraw, so a pending redraw survives until the window is back.
  if (window_->minimised()) return false;
  // The first frame is shown even if the list reports no change.
  if (presentedFrames_ > 0 && !renderer.drawListChanged() && !window_->needsRedraw()) return false;
  if (window_->accelerated()) {
    SDL_Renderer* sdl = window_->renderer();
    const DrawList& list = renderer.drawList();
    // Black where the list does not reach (it starts with a clear of the whole target when a
    // camera covers the screen, which then is the only clear).
    const bool coversTarget = !list.commands().empty() && list.commands()[0].kind == DrawCommandKind::Clear &&
                              list.commands()[0].clip == ClipRect{0.f, 0.f, static_cast<float>(list.width()),
                                                                  static_cast<float>(list.height())};
    if (!coversTarget) {
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
    }
    drawer_.Draw(list);
    SDL_RenderPresent(sdl);
  } else {
    framePresenter_.Present(renderer.frame());
  }
  window_->ClearRedraw();
  ++presentedFrames_;
  return true;
}

void DesktopFrontEnd::WaitForEvents(double seconds) {
  // Rounded up so that a short wait such as 0.0004 s becomes 1 ms instead of 0, which would not
  // sleep; capped at 10 seconds.
  const int ms = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 10.0) * 1000.0));
  // With a null event SDL leaves the arriving event in the queue, where PumpEvents will find it.
  SDL_WaitEventTimeout(nullptr, ms);
}

void DesktopFrontEnd::WakeWait() {
  // The event carries no data; its arrival alone ends the wait, and PumpEvents then counts the
  // frame as not idle.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

bool DesktopFrontEnd::inputIdle() const {
  return !eventsThisFrame_ && !input_->GetMouseButton(0) && input_->touches().empty() && !window_->needsRedraw();
}

std::string DesktopFrontEnd::Describe() const { return "window (" + window_->rendererName() + ")"; }

}  // namespace engine
