/*
 * Sorts each frame's touches into ordinary handling, scrolling or pinching. For pinches,
 * _pinchMode and _prevVector carry the state between frames: ProcessPinch sets Began with a
 * reference vector, DetectPinchMotion moves on to Pinching and measures the changes, and a lifted
 * or cancelled finger returns to Idle. Scrolls and pinches get their raycast through Record, which
 * does no press handling.
 */
#include "puzzle_engine/input_modules/event_stream_input_module_with_pinch_support.h"

#include "engine/core/time.h"
#include "engine/runtime/log.h"
#include "engine/ui_events/execute_events.h"
#include "puzzle_engine/clock/touch_input.h"

// Copies the settings alone. Pinch state and tap listeners start fresh in the copy, and its
// _pinchData is made by Start or by the first pinch.
EventStreamInputModuleWithPinchSupport::EventStreamInputModuleWithPinchSupport(
    const EventStreamInputModuleWithPinchSupport& other)
    : Copyable(other),
      detectPinches(other.detectPinches),
      minPinchThreshold(other.minPinchThreshold),
      stationaryTimeThreshold(other.stationaryTimeThreshold),
      mouseScrollMultiplier(other.mouseScrollMultiplier) {}

void EventStreamInputModuleWithPinchSupport::ProcessInput() {
  // The scroll and pinch paths raycast without going through the base ProcessInput, so the layout
  // has to be prepared here.
  PrepareRaycasts();
  // Comes before the count of touches is looked at, so a tap is reported even with three fingers
  // down. Cancelled touches do not count.
  ProcessGlobalInputs();
  const auto& touches = TouchInput::touches;
  if (touches.size() == 1) {
    if (detectPinches && touches[0].scrollDelta.sqrMagnitude() > 0.f)
      ProcessScroll(touches[0]);
    else
      EventStreamInputModule::ProcessInput();
  } else if (touches.size() == 2 && detectPinches) {
    ProcessPinch(touches[0], touches[1]);
  }
}

void EventStreamInputModuleWithPinchSupport::ProcessGlobalInputs() {
  for (const TouchItem& touch : TouchInput::touches)
    if (touch.phase == engine::TouchPhase::Ended) {
      onScreenTapped_.Invoke();
      return;
    }
}

engine::PointerEventData& EventStreamInputModuleWithPinchSupport::Record(const TouchItem& touch) {
  engine::PointerEventData& data = *GetPointerData(touch.id, true);
  data.Reset();
  // Measured from the position stored last time, so it has to precede the overwrite below.
  data.delta = touch.position - data.position;
  data.position = touch.position;
  data.button = engine::PointerEventData::InputButton::Left;
  Raycast(data);
  return data;
}

void EventStreamInputModuleWithPinchSupport::ProcessScroll(const TouchItem& touch) {
  engine::PointerEventData& data = Record(touch);
  data.scrollDelta = touch.scrollDelta * mouseScrollMultiplier;
  engine::GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  if (engine::GameObject* handler = engine::ExecuteEvents::GetEventHandler<engine::IScrollHandler>(hit))
    engine::ExecuteEvents::ExecuteHierarchy(handler, data, &engine::IScrollHandler::OnScroll);
}

void EventStreamInputModuleWithPinchSupport::ProcessPinch(const TouchItem& a, const TouchItem& b) {
  if (!_pinchData) _pinchData = std::make_unique<PinchEventData>(eventSystem());
  engine::PointerEventData& recordA = Record(a);
  engine::PointerEventData& recordB = Record(b);
  engine::GameObject* hitA = recordA.pointerCurrentRaycast.gameObject.Get();
  engine::GameObject* hitB = recordB.pointerCurrentRaycast.gameObject.Get();
  auto is = [&](engine::TouchPhase phase) { return a.phase == phase || b.phase == phase; };

  // Either finger landing restarts the measurement from the current finger distance.
  if (is(engine::TouchPhase::Began)) {
    _prevVector = b.position - a.position;
    _pinchMode = PinchMode::Began;
  }
  // The order matters: DetectPinchMotion changes the mode and the reference vector, so it must not
  // run unless both fingers are over something.
  if (is(engine::TouchPhase::Moved) && hitA && hitB && DetectPinchMotion(a, b) && _pinchMode == PinchMode::Pinching) {
    _pinchData->data = {recordA, recordB};
    if (_pinchData->IsValid()) engine::ExecuteEvents::ExecuteHierarchy(hitA, *_pinchData, PinchModuleEvents::pinchHandler);
  }
  // One finger is enough to end the pinch. Mode and vector are cleared even if no end event can be
  // sent.
  if (is(engine::TouchPhase::Ended) || is(engine::TouchPhase::Canceled)) {
    _pinchMode = PinchMode::Idle;
    _prevVector = {};
    if (_pinchData->IsValid() && hitA)
      engine::ExecuteEvents::ExecuteHierarchy(hitA, *_pinchData, PinchModuleEvents::pinchEndHanlder);
  }
  // Resting time adds up over frames, in unscaled time. Past the threshold the pinch drops back to
  // Began at the current distance, so minPinchThreshold must be crossed again.
  if (is(engine::TouchPhase::Stationary)) {
    _stationaryTime += engine::Time::unscaledDeltaTime();
    if (_stationaryTime > stationaryTimeThreshold) {
      _pinchMode = PinchMode::Began;
      _prevVector = b.position - a.position;
      _stationaryTime = 0.f;
    }
  }
}

bool EventStreamInputModuleWithPinchSupport::DetectPinchMotion(const TouchItem& a, const TouchItem& b) {
  const engine::Vector2 v = b.position - a.position;
  switch (_pinchMode) {
    case PinchMode::Pinching:
      // Positive when the fingers spread: from 70 to 80 pixels apart gives 10.
      _pinchData->pinchDelta = v.magnitude() - _prevVector.magnitude();
      _pinchData->pinchDeltaVector = v - _prevVector;
      _prevVector = v;
      return true;
    case PinchMode::Began: {
      // Compares lengths, so turning the fingers at a constant distance starts nothing. The test
      // is strict: 40 to 50 with a threshold of 10 is not above.
      const bool above = std::abs(v.magnitude() - _prevVector.magnitude()) > minPinchThreshold;
      engine::Log::Info(std::string("Above Threshold: ") + (above ? "True" : "False"));
      if (above) {
        _pinchMode = PinchMode::Pinching;
        // Restarting from here keeps the distance spent on crossing the threshold out of the first
        // delta.
        _prevVector = v;
      }
      return false;
    }
    case PinchMode::Idle:
      return false;
  }
  return false;
}
