// Feeds arbitrary bytes to the recording reader the way a playback reads a file: the
// format version, the timeline, the stream header, then frames (their events go to a
// touch input) with a file text after every other frame. Reading must end in one of
// the reader's own failures, never in a crash, a hang or an oversized allocation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/clock/binary_reader.h"
#include "puzzle_engine/clock/event_stream_format.h"
#include "puzzle_engine/clock/stream_exceptions.h"
#include "puzzle_engine/clock/timeline.h"
#include "puzzle_engine/clock/touch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStream::Instance().SetConsoleEnabled(false), true);
  static engine::Runtime world;  // the screen and scene the touch input asks about
  (void)quiet;

  std::vector<std::unique_ptr<EventStreamInput>> inputs;
  inputs.push_back(std::make_unique<TouchInput>());
  BinaryReader reader(std::vector<std::uint8_t>(data, data + size));
  try {
    const std::int32_t version = reader.ReadInt32();
    TimelineInstance timeline(reader);
    EventStreamHeader::Read(reader);
    for (int frame = 0;; ++frame) {
      inputs[0]->Clear();
      EventStreamFrame::Read(reader, version, inputs);
      if (frame % 2 == 1) reader.ReadString();
    }
  } catch (const EndOfStreamException&) {
  } catch (const InvalidDataException&) {
  } catch (const engine::FormatException&) {
  }
  return 0;
}
