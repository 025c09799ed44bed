/*
 * Turns mouse or finger input into touches and stream events, and rebuilds touches from such
 * events. Recording writes each event and adds its touch to the static list in one step; playback
 * reads the payload and ends in the same AddTouch. Clear has to run before each frame's recording
 * or playback, as it empties the list and resets the flag that limits mouse moves and scrolls.
 * Positions are pixels in the list but are scaled to a reference size in the stream.
 */
#include "puzzle_engine/clock/touch_input.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/runtime/format.h"
#include "puzzle_engine/clock/binary_reader.h"
#include "puzzle_engine/clock/binary_writer.h"
#include "puzzle_engine/clock/engine.h"

std::vector<TouchItem> TouchInput::touches;

std::string TouchItem::ToString() const {
  return engine::Format("{0} {1} ({2})", engine::TouchPhaseName(phase),
                        engine::Format("({0:F1}, {1:F1})", position.x, position.y), id);
}

// Fetched once. Without an engine, coordinates scale by the screen's own size and the touch marker
// stays hidden.
EventStreamInput::EventStreamInput() : engine(Engine::instance.Get()) {}

// Type and index share a byte: type 3 with index 2 gives 3 + 16 * 2 = 35. Both must stay below 16
// to be told apart again. The frame number is not written.
void EventStreamInput::WriteEventHeader(BinaryWriter& writer, int /*frame*/, EventType type, int index) {
  writer.Write(kEventMarker);
  writer.Write(static_cast<std::uint8_t>(static_cast<int>(type) + 16 * index));
}

TouchInput::TouchInput() {
  touchView = engine::GameObject::Find("TouchView");
  if (touchView) touchView->SetActive(false);
}

// The held button and the previous mouse position survive, because a drag spans several frames.
void TouchInput::Clear() {
  touches.clear();
  itemAddedThisFrame_ = false;
}

void TouchInput::Record(BinaryWriter& writer) {
  if (engine::Input::mousePresent())
    RecordMouse(writer);
  else
    RecordTouches(writer);
}

void TouchInput::RecordMouse(BinaryWriter& writer) {
  const engine::Vector2 mouse = engine::Input::mousePosition();
  const engine::Vector3 position(mouse);
  if (engine::Input::GetMouseButtonDown(0)) {
    WriteTouchItem(writer, {0, mouse, {}, engine::TouchPhase::Began});
    mouseDown = true;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    WriteTouchItem(writer, {0, mouse, {}, engine::TouchPhase::Ended});
    mouseDown = false;
  }
  // A press or release already carries this position, so no move is added in the same frame;
  // AddTouch set the flag.
  if (position != prevMousePosition && !itemAddedThisFrame_ && mouseDown)
    WriteTouchItem(writer, {0, mouse, {}, engine::TouchPhase::Moved});
  const engine::Vector2 wheel = engine::Input::mouseScrollDelta();
  // Compares squared lengths, so the threshold is a delta of 0.00001 without a square root. A move
  // written just above sets the flag too, so a frame records either the move or the wheel.
  if (wheel.sqrMagnitude() >= 1e-5f * 1e-5f && !itemAddedThisFrame_)
    WriteMouseScroll(writer, {0, mouse, wheel, engine::TouchPhase::Stationary});
  // Updated with the button up as well, so a drag is measured from the last frame and not from
  // where the previous drag ended.
  prevMousePosition = position;
}

void TouchInput::RecordTouches(BinaryWriter& writer) {
  const auto& platform = engine::Input::touches();
  // The place in the platform's list serves as the id, not the platform's own finger id.
  for (std::size_t i = 0; i < platform.size(); ++i)
    WriteTouchItem(writer, {static_cast<int>(i), platform[i].position, {}, platform[i].phase});
}

// Phases other than Began and Moved are stored as ended unless there is a wheel delta, while the
// live list keeps the phase as given. A resting finger is therefore Stationary when live and Ended
// when played back.
void TouchInput::WriteTouchItem(BinaryWriter& writer, const TouchItem& item) {
  EventType type;
  if (item.phase == engine::TouchPhase::Began)
    type = EventType::TouchBegan;
  else if (item.phase == engine::TouchPhase::Moved)
    type = EventType::TouchMoved;
  else
    type = item.scrollDelta != engine::Vector2{} ? EventType::MouseScroll : EventType::TouchEnded;
  WriteEventHeader(writer, Engine::frame, type, 0);
  writer.Write(static_cast<std::uint8_t>(item.id));
  writer.Write(ToStreamX(item.position.x));
  writer.Write(ToStreamY(item.position.y));
  AddTouch(item);
}

// The delta follows the common payload, where ReadMouseScroll expects it. It must not be zero and
// the phase must be neither Began nor Moved, since WriteTouchItem picks the scroll type from them.
void TouchInput::WriteMouseScroll(BinaryWriter& writer, const TouchItem& item) {
  WriteTouchItem(writer, item);
  writer.Write(ToStreamX(item.scrollDelta.x));
  writer.Write(ToStreamY(item.scrollDelta.y));
}

void TouchInput::Playback(EventType type, int /*index*/, BinaryReader& reader) {
  switch (type) {
    case EventType::TouchBegan: ReadTouch(engine::TouchPhase::Began, reader); break;
    case EventType::TouchMoved: ReadTouch(engine::TouchPhase::Moved, reader); break;
    case EventType::TouchEnded: ReadTouch(engine::TouchPhase::Ended, reader); break;
    case EventType::MouseScroll: ReadMouseScroll(reader); break;
    // Other types consume nothing, so the reader still stands at their payload.
    default: break;
  }
}

void TouchInput::ReadTouch(engine::TouchPhase phase, BinaryReader& reader) {
  TouchItem item;
  item.id = reader.ReadByte();
  item.position.x = FromStreamX(reader.ReadInt16());
  item.position.y = FromStreamY(reader.ReadInt16());
  item.phase = phase;
  AddTouch(item);
}

void TouchInput::ReadMouseScroll(BinaryReader& reader) {
  TouchItem item;
  item.id = reader.ReadByte();
  item.position.x = FromStreamX(reader.ReadInt16());
  item.position.y = FromStreamY(reader.ReadInt16());
  item.phase = engine::TouchPhase::Stationary;
  // The wheel delta is part of the item the readers see, as in the live frame.
  item.scrollDelta.x = FromStreamX(reader.ReadInt16());
  item.scrollDelta.y = FromStreamY(reader.ReadInt16());
  AddTouch(item);
}

void TouchInput::AddTouch(const TouchItem& item) {
  VisualizeInput(item);
  touches.push_back(item);
  itemAddedThisFrame_ = true;
}

void TouchInput::VisualizeInput(const TouchItem& item) {
  if (!touchView) return;
  touchView->transform().SetPosition(engine::Vector3(item.position));
  // Decided anew for each item, so a later item in the same frame can hide the marker again.
  touchView->SetActive(item.phase == engine::TouchPhase::Began && engine && engine->visualizeInput);
}

namespace {

// Truncated towards zero and kept within 16 bits (a NaN scale gives 0).
std::int16_t ToInt16(float value) {
  // Only NaN differs from itself. It must be caught here, since clamp would let it through and
  // converting it to an integer is undefined.
  if (!(value == value)) return 0;
  constexpr float lo = std::numeric_limits<std::int16_t>::min();
  constexpr float hi = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(std::clamp(std::trunc(value), lo, hi));
}

engine::Vector2 Reference(const Engine* engine) {
  return engine ? engine->referenceScreenSize
                : engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

}  // namespace

std::int16_t TouchInput::ToStreamX(float x) const {
  // Truncation can lose a pixel: x = 271 on a 1080 wide screen with a 540 wide reference gives
  // 135.5, stored as 135 and read back as 270.
  return ToInt16(x / static_cast<float>(engine::Screen::width()) * Reference(engine).x);
}
std::int16_t TouchInput::ToStreamY(float y) const {
  return ToInt16(y / static_cast<float>(engine::Screen::height()) * Reference(engine).y);
}
float TouchInput::FromStreamX(std::int16_t x) const {
  return static_cast<float>(x) / Reference(engine).x * static_cast<float>(engine::Screen::width());
}
float TouchInput::FromStreamY(std::int16_t y) const {
  return static_cast<float>(y) / Reference(engine).y * static_cast<float>(engine::Screen::height());
}
