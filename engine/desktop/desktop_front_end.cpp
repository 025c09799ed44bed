#include "engine/desktop/desktop_front_end.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"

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
      framePresenter_(std::make_unique<SdlFramePresenter>(window_->renderer())) {
  window_->UpdateScreenFacts();
  previousActions_ = Platform::SetActions(nullptr);
  Platform::SetActions(std::make_shared<DesktopPlatformActions>(*window_, previousActions_));
  frameHook_ = Runtime::Require().AddFrameHook([this] { PumpEvents(); });
}

DesktopFrontEnd::~DesktopFrontEnd() {
  frameHook_.Reset();
  Platform::SetActions(std::move(previousActions_));
}

void DesktopFrontEnd::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      Application::Quit();
      continue;
    }
    const bool hadFocus = Application::isFocused();
    if (window_->HandleEvent(event)) {
      if (hadFocus && !Application::isFocused()) input_->ReleaseAll();
      continue;
    }
    input_->HandleEvent(event, window_->mapping());
  }
  input_->AdvanceFrame();
}

void DesktopFrontEnd::Present(const Texture& frame) {
  if (window_->deviceResets() != seenDeviceResets_) {
    seenDeviceResets_ = window_->deviceResets();
    framePresenter_->DropTexture();
  }
  if (window_->minimised()) return;
  framePresenter_->Present(frame);
  window_->ClearRedraw();
}

void DesktopFrontEnd::WaitForEvents(double seconds) {
  const int ms = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 10.0) * 1000.0));
  SDL_WaitEventTimeout(nullptr, ms);
}

std::string DesktopFrontEnd::Describe() const { return "window (" + window_->rendererName() + ")"; }

}  // namespace engine
