#pragma once
// An input that the clock records into the event stream each frame and fills back
// from it in playback.
#include <cstdint>

#include "puzzle_engine/clock/event_type.h"

class BinaryReader;
class BinaryWriter;
class Engine;

class EventStreamInput {
 public:
  EventStreamInput();
  virtual ~EventStreamInput() = default;

  virtual void Clear() {}
  virtual void Record(BinaryWriter& writer) = 0;
  // Reads the payload of the event types it knows; others are left alone.
  virtual void Playback(EventType type, int index, BinaryReader& reader) = 0;

  // The event marker, then type + 16 x index in one byte; the frame is not stored.
  static void WriteEventHeader(BinaryWriter& writer, int frame, EventType type, int index);

  static constexpr float kEventMarker = -3.4028235e38f;

 protected:
  Engine* engine = nullptr;  // the live engine when the input was made
};
