/*
 * Decodes values from the owned bytes at a position that moves forward only. The numeric reads go
 * through ReadLittleEndian, while strings and blocks check their length with Require and then
 * copy. A failed check leaves the position where that step began, but a length prefix already read
 * stays consumed.
 */
#include "puzzle_engine/clock/binary_reader.h"

#include <bit>

#include "puzzle_engine/clock/stream_exceptions.h"

// Compares with what remains instead of adding to the position, so a huge count cannot wrap
// around.
void BinaryReader::Require(std::size_t count) const {
  if (count > Remaining()) throw EndOfStreamException();
}

// The lowest byte comes first: 34 12 (hex) gives 0x1234. byteCount may be at most 8, the width of
// the result.
std::uint64_t BinaryReader::ReadLittleEndian(int byteCount) {
  Require(static_cast<std::size_t>(byteCount));
  std::uint64_t bits = 0;
  for (int i = 0; i < byteCount; ++i) bits |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
  position_ += static_cast<std::size_t>(byteCount);
  return bits;
}

std::uint8_t BinaryReader::ReadByte() { return static_cast<std::uint8_t>(ReadLittleEndian(1)); }
std::int16_t BinaryReader::ReadInt16() { return static_cast<std::int16_t>(ReadLittleEndian(2)); }
std::int32_t BinaryReader::ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian(4)); }
float BinaryReader::ReadSingle() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4))); }
double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8)); }

// Seven bits per byte, low group first, with the top bit meaning that more follow: AC 02 (hex)
// gives 0x2C + (2 << 7) = 300. A negative value fills all five bytes.
std::int32_t BinaryReader::Read7BitEncodedInt() {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    std::uint8_t b = ReadByte();
    // The fifth group may only hold the top four bits of a 32-bit value.
    if (shift == 28 && b > 0x0F) break;
    value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return static_cast<std::int32_t>(value);
  }
  throw engine::FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
}

std::string BinaryReader::ReadString() {
  std::int32_t length = Read7BitEncodedInt();
  if (length < 0) throw InvalidDataException("Invalid string length " + std::to_string(length) + ".");
  Require(static_cast<std::size_t>(length));
  std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), static_cast<std::size_t>(length));
  position_ += static_cast<std::size_t>(length);
  return text;
}

std::vector<std::uint8_t> BinaryReader::ReadBytes(std::int32_t count) {
  if (count < 0) throw InvalidDataException("Invalid byte count " + std::to_string(count) + ".");
  Require(static_cast<std::size_t>(count));
  auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
  std::vector<std::uint8_t> out(first, first + count);
  position_ += static_cast<std::size_t>(count);
  return out;
}

// The product is taken in 64 bits: 1,000,000 records of 12 bytes need 12,000,000, which fails here
// before a caller reserves room for them.
std::int32_t BinaryReader::ReadCount(std::size_t minBytesEach) {
  std::int32_t count = ReadInt32();
  if (count < 0 || static_cast<std::uint64_t>(count) * minBytesEach > Remaining())
    throw InvalidDataException("Invalid record count " + std::to_string(count) + ".");
  return count;
}
