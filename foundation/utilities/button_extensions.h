#pragma once
// Waiting for a button.
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

class ButtonExtensions {
 public:
  // A routine that adds a click listener to the button, waits (checking once per frame)
  // until the button was clicked, and ends. The listener goes with the routine: it is
  // removed when the routine ends, also when it is stopped before the click. A button
  // that is gone ends the wait.
  static engine::Coroutine WaitTillClicked(engine::Ref<engine::Button> button);
};
