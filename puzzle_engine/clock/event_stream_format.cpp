/*
 * Reads and writes a recording's header and reads its frames one at a time. Fields carry no tags,
 * so Read and Write must keep the same order; a field added to only one of them shifts everything
 * after it.
 */
#include "puzzle_engine/clock/event_stream_format.h"

EventStreamHeader EventStreamHeader::Read(BinaryReader& reader) {
  EventStreamHeader header;
  header.parameters = reader.ReadString();
  header.randomState = reader.ReadBytes(reader.ReadInt32());
  header.referenceScreenSize.x = reader.ReadSingle();
  header.referenceScreenSize.y = reader.ReadSingle();
  header.startTime = reader.ReadSingle();
  header.epochTimeOffset = reader.ReadDouble();
  return header;
}

void EventStreamHeader::Write(BinaryWriter& writer) const {
  writer.Write(std::string_view(parameters));
  writer.Write(static_cast<std::int32_t>(randomState.size()));
  writer.WriteBytes(randomState);
  writer.Write(referenceScreenSize.x);
  writer.Write(referenceScreenSize.y);
  writer.Write(startTime);
  writer.Write(epochTimeOffset);
}

EventStreamFrame EventStreamFrame::Read(BinaryReader& reader, std::int32_t formatVersion,
                                        const std::vector<std::unique_ptr<EventStreamInput>>& inputs) {
  for (;;) {
    const float value = reader.ReadSingle();
    if (value != EventStreamInput::kEventMarker) {
      EventStreamFrame frame;
      frame.time = value;
      if (formatVersion > 2) {
        frame.epochTime = reader.ReadDouble();
        frame.hasEpochTime = true;
      }
      return frame;
    }
    const std::uint8_t b = reader.ReadByte();
    // The low four bits are the type and the high four the index: 0x14 is type 4, TouchBegan, at
    // index 1. An input that knows the type must consume its whole payload, or the next float is
    // misread.
    for (const auto& input : inputs) input->Playback(static_cast<EventType>(b & 0x0F), b >> 4, reader);
  }
}
