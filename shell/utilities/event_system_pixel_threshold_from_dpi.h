#pragma once
// Scales the touch drag threshold with the screen density (0.12 inch), once for the run:
// a second one destroys its own object at once.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui_events/event_system.h"

class EventSystemPixelThresholdFromDpi : public engine::Copyable<EventSystemPixelThresholdFromDpi> {
 public:
  static constexpr float DRAG_THRESHOLD_INCHES = 0.12f;
  static constexpr int kThresholdWithoutDpi = 28;

  engine::Ref<engine::EventSystem> eventSystem;

  void Awake() override;
  // Screen dpi times 0.12 truncated, or 28 when the dpi is 0.
  static int ThresholdFor(float dpi);

  static engine::Ref<EventSystemPixelThresholdFromDpi> instance;
};
