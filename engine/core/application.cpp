/*
 * Forwards the static application calls to the current Runtime, which holds the state and the
 * listener lists. Queries also work without a runtime and then give a fixed answer, while changes
 * and subscriptions go through Runtime::Require.
 */
#include "engine/core/application.h"

#include "engine/core/runtime.h"

namespace engine {

bool Application::isPlaying() {
  auto* world = Runtime::Current();
  return world && world->application().playing;
}
bool Application::isFocused() {
  auto* world = Runtime::Current();
  // With no runtime the application counts as focused, whereas the playing, paused and quitting
  // queries answer false.
  return !world || world->application().focused;
}
bool Application::isPaused() {
  auto* world = Runtime::Current();
  return world && world->application().paused;
}

void Application::Quit() { Runtime::Require().RequestQuit(); }
bool Application::isQuitting() {
  auto* world = Runtime::Current();
  return world && world->application().quitRequested;
}
bool Application::hasQuit() {
  auto* world = Runtime::Current();
  return world && world->application().quitDone;
}

Subscription Application::OnQuitting(std::function<void()> listener) {
  // The listener joins the list of the runtime that is current at this call.
  return Runtime::Require().quitting().Add(std::move(listener));
}
Subscription Application::OnPauseChanged(std::function<void(bool)> listener) {
  return Runtime::Require().pauseChanged().Add(std::move(listener));
}
Subscription Application::OnFocusChanged(std::function<void(bool)> listener) {
  return Runtime::Require().focusChanged().Add(std::move(listener));
}

void Application::NotifyPause(bool paused) { Runtime::Require().NotifyPause(paused); }
void Application::NotifyFocus(bool focused) { Runtime::Require().NotifyFocus(focused); }

int Application::targetFrameRate() {
  auto* world = Runtime::Current();
  // Without a runtime this gives -1, the same value as the default.
  return world ? world->application().targetFrameRate : -1;
}
void Application::SetTargetFrameRate(int fps) { Runtime::Require().application().targetFrameRate = fps; }

}  // namespace engine
