#pragma once
// Little-endian binary reader over bytes it owns. Every read checks the bytes that
// remain first: a short stream fails with EndOfStreamException, a length that cannot
// fit with InvalidDataException, so a corrupt recording never over-reads or makes a
// huge allocation.
#include <cstdint>
#include <string>
#include <vector>

class BinaryReader {
 public:
  explicit BinaryReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::uint8_t ReadByte();
  std::int16_t ReadInt16();
  std::int32_t ReadInt32();
  float ReadSingle();
  double ReadDouble();
  std::string ReadString();
  std::vector<std::uint8_t> ReadBytes(std::int32_t count);
  std::int32_t Read7BitEncodedInt();

  // A count of records read next, each at least minBytesEach long: fails unless the
  // remaining bytes can hold them all.
  std::int32_t ReadCount(std::size_t minBytesEach);

  std::size_t Remaining() const { return bytes_.size() - position_; }
  std::size_t Position() const { return position_; }

 private:
  void Require(std::size_t count) const;
  std::uint64_t ReadLittleEndian(int byteCount);

  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};
