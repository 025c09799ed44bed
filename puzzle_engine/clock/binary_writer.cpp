/*
 * Appends values to a growing byte buffer in the layout BinaryReader decodes. Numbers pass through
 * WriteLittleEndian as unsigned bit patterns.
 */
#include "puzzle_engine/clock/binary_writer.h"

#include <bit>

void BinaryWriter::WriteLittleEndian(std::uint64_t bits, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void BinaryWriter::Write(std::int16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value), 2); }
void BinaryWriter::Write(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
void BinaryWriter::Write(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }
void BinaryWriter::Write(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

// 300 (0x12C) is written as AC 02 in hex. The value is shifted as unsigned, so a negative one ends
// after five bytes; a signed shift would keep its sign and never reach the end of the loop.
void BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
  auto rest = static_cast<std::uint32_t>(value);
  while (rest >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(rest | 0x80));
    rest >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(rest));
}

void BinaryWriter::Write(std::string_view text) {
  Write7BitEncodedInt(static_cast<std::int32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}
