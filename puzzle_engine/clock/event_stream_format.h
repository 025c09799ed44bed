#pragma once
// The parts of a recording ("<name>.eventstream", format version 3) after the format
// version and the timeline: the stream header and the frames. All numbers are
// little-endian; see BinaryWriter for strings.
//
//   header: parameters (string), random state length S (int32) and S bytes, reference
//           width and height (2 floats), start time (float), epoch offset (double)
//   frame:  events, each the marker float -3.4028235e38, one byte type + 16 x index and
//           the type's payload; then the frame time (float), from format 3 on the frame
//           epoch time (double); then the texts read through ZururoDore::File.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "puzzle_engine/clock/binary_reader.h"
#include "puzzle_engine/clock/binary_writer.h"
#include "puzzle_engine/clock/event_stream_input.h"

struct EventStreamHeader {
  std::string parameters;
  std::vector<std::uint8_t> randomState;
  engine::Vector2 referenceScreenSize;
  float startTime = 0.f;
  double epochTimeOffset = 0;

  static EventStreamHeader Read(BinaryReader& reader);
  void Write(BinaryWriter& writer) const;
};

// Reads one frame's events (handing each to every input) up to its time, and its epoch
// time when the format has one. Fails with EndOfStreamException at the end of the
// stream, InvalidDataException or FormatException on bytes a writer cannot have made.
struct EventStreamFrame {
  float time = 0.f;
  double epochTime = 0;
  bool hasEpochTime = false;

  static EventStreamFrame Read(BinaryReader& reader, std::int32_t formatVersion,
                               const std::vector<std::unique_ptr<EventStreamInput>>& inputs);
};
