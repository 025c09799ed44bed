#pragma once
// The board's touches. Each frame the clock clears them, then records them from the
// platform (mouse or fingers) or plays them back from a recording. Readers use
// TouchInput::touches only, never the platform's input.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "puzzle_engine/clock/event_stream_input.h"
#include "puzzle_engine/clock/touch_item.h"

namespace engine {
class GameObject;
}

class TouchInput : public EventStreamInput {
 public:
  TouchInput();

  void Clear() override;
  void Record(BinaryWriter& writer) override;
  void Playback(EventType type, int index, BinaryReader& reader) override;

  void RecordMouse(BinaryWriter& writer);
  void RecordTouches(BinaryWriter& writer);
  void WriteTouchItem(BinaryWriter& writer, const TouchItem& item);
  void WriteMouseScroll(BinaryWriter& writer, const TouchItem& item);
  void ReadTouch(engine::TouchPhase phase, BinaryReader& reader);
  void ReadMouseScroll(BinaryReader& reader);
  void AddTouch(const TouchItem& item);
  void VisualizeInput(const TouchItem& item);

  // This frame's touches, shared by every reader.
  static std::vector<TouchItem> touches;

  engine::Ref<engine::GameObject> touchView;  // the optional on-screen touch marker
  engine::Vector3 prevMousePosition;
  bool mouseDown = false;

 private:
  // Screen pixels to the stream's reference size and back; clamped to 16 bits.
  std::int16_t ToStreamX(float x) const;
  std::int16_t ToStreamY(float y) const;
  float FromStreamX(std::int16_t x) const;
  float FromStreamY(std::int16_t y) const;
  bool itemAddedThisFrame_ = false;
};
