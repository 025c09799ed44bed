/*
 * Turns the recorded touches into interface pointer events. ProcessInput takes the touches in list
 * order: each gets its pointer record and a raycast, then press handling, then either move and
 * drag or, once released, removal of the record. What click counting needs outlives the record in
 * lastClicks_.
 */
#include "puzzle_engine/input_modules/event_stream_input_module.h"

#include <vector>

#include "engine/core/runtime.h"
#include "engine/runtime/format.h"
#include "engine/ui_events/event_system_world.h"
#include "puzzle_engine/clock/touch_input.h"

engine::PointerEventData& EventStreamInputModule::GetTouchPointerEventDataFromEventStream(const TouchItem& touch,
                                                                                          bool& pressed,
                                                                                          bool& released) {
  // Asked before the next line, which creates the record and would make the answer always false.
  const bool created = GetPointerData(touch.id, false) == nullptr;
  engine::PointerEventData& data = *GetPointerData(touch.id, true);
  if (created)
    for (const LastClick& last : lastClicks_)
      if (last.id == touch.id) {
        // Set and then cleared, so the object counts as the last one pressed and not as one still
        // held down.
        data.SetPointerPress(last.lastPress);
        data.SetPointerPress({});
        data.clickCount = last.clickCount;
        data.clickTime = last.clickTime;
      }
  data.Reset();
  pressed = created || touch.phase == engine::TouchPhase::Began;
  released = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
  // A press has no earlier position to measure from, so its delta is zero; otherwise (100, 50) to
  // (110, 50) gives (10, 0). The old position must still be in place here.
  data.delta = pressed ? engine::Vector2{} : touch.position - data.position;
  data.position = touch.position;
  data.scrollDelta = {};
  data.button = engine::PointerEventData::InputButton::Left;
  Raycast(data);
  return data;
}

void EventStreamInputModule::PrepareRaycasts() {
  const int frame = engine::Runtime::Current() ? engine::Runtime::Current()->time().frameCount : 0;
  // Later calls in the same frame stop here, so callers may repeat the call freely.
  if (frame == preparedFrame_) return;
  preparedFrame_ = frame;
  if (auto* world = engine::EventSystemWorld::Current()) world->beforeProcess.Invoke();
}

void EventStreamInputModule::ProcessInput() {
  PrepareRaycasts();
  for (const TouchItem& touch : TouchInput::touches) {
    bool pressed = false, released = false;
    engine::PointerEventData& data = GetTouchPointerEventDataFromEventStream(touch, pressed, released);
    ProcessTouchPress(data, pressed, released);
    if (released) {
      // The old entry goes first, which keeps at most one per finger id. The new one is copied
      // from the record before RemovePointerData drops it.
      std::erase_if(lastClicks_, [&](const LastClick& l) { return l.id == touch.id; });
      lastClicks_.push_back({touch.id, data.lastPress(), data.clickCount, data.clickTime});
      RemovePointerData(touch.id);
    } else {
      ProcessMove(data);
      ProcessDrag(data);
    }
  }
}

std::string EventStreamInputModule::ToString() const {
  std::string text;
  for (const auto& [id, data] : pointerRecords()) {
    if (!data) continue;
    const auto* over = data->pointerCurrentRaycast.gameObject.Get();
    text += engine::Format("Pointer {0}: position ({1}, {2}), over {3}\n", id, data->position.x, data->position.y,
                           over ? over->name() : std::string("nothing"));
  }
  return text;
}
