#pragma once
// Little-endian binary writer over an in-memory buffer; strings carry a 7-bit
// grouped length prefix (low group first) followed by their UTF-8 bytes.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class BinaryWriter {
 public:
  void Write(std::uint8_t value) { bytes_.push_back(value); }
  void Write(std::int16_t value);
  void Write(std::int32_t value);
  void Write(float value);
  void Write(double value);
  void Write(std::string_view text);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  void Write7BitEncodedInt(std::int32_t value);

  const std::vector<std::uint8_t>& Data() const { return bytes_; }
  std::size_t Length() const { return bytes_.size(); }

 private:
  void WriteLittleEndian(std::uint64_t bits, int byteCount);
  std::vector<std::uint8_t> bytes_;
};
