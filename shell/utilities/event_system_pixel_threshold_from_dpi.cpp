/*
 * Sets the event system's drag threshold from the screen density and keeps the first component as
 * the surviving instance.
 */
#include "shell/utilities/event_system_pixel_threshold_from_dpi.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"

engine::Ref<EventSystemPixelThresholdFromDpi> EventSystemPixelThresholdFromDpi::instance;

int EventSystemPixelThresholdFromDpi::ThresholdFor(float dpi) {
  // Without this case the product would be 0 pixels; 420 dpi gives 50.4, cut to 50.
  if (dpi == 0.f) return kThresholdWithoutDpi;
  return static_cast<int>(dpi * DRAG_THRESHOLD_INCHES);
}

void EventSystemPixelThresholdFromDpi::Awake() {
  if (instance && instance.Get() != this) {
    // Destroys the object that owns this component, so nothing may touch it afterwards.
    engine::Object::DestroyImmediate(&gameObject());
    return;
  }
  instance = engine::Ref<EventSystemPixelThresholdFromDpi>(this);
  // Detached first, so that it does not depend on a parent that goes with its scene.
  gameObject().SetParent(nullptr);
  engine::Object::DontDestroyOnLoad(&gameObject());
  if (!eventSystem) return;
  eventSystem->gameObject().SetActive(true);
  eventSystem->pixelDragThreshold = ThresholdFor(engine::Screen::dpi());
}
