#pragma once
// Application state: playing, pause and focus (delivered to every active component and to
// listeners), the target frame rate, and an orderly quit. Quit runs OnApplicationQuit on
// active components and then the quitting listeners (preferences save there), at the end
// of the current frame, or at once when called between frames.
#include <functional>

#include "engine/core/subscription.h"

namespace engine {

class Application {
 public:
  static bool isPlaying();
  static bool isFocused();
  static bool isPaused();

  static void Quit();
  static bool isQuitting();  // a quit was asked for
  static bool hasQuit();     // the quit has run

  [[nodiscard]] static Subscription OnQuitting(std::function<void()> listener);
  [[nodiscard]] static Subscription OnPauseChanged(std::function<void(bool paused)> listener);
  [[nodiscard]] static Subscription OnFocusChanged(std::function<void(bool focused)> listener);

  // What the platform reports; tests call these to simulate it.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);

  // Frames per second the real-time loop aims for; -1 (the default) uses the screen's rate.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
