#pragma once
// The preference store's file format, read from and written to memory.
//
// Little-endian: "GRPREFS1", u32 entry count, then per entry u8 kind (1 int, 2 float,
// 3 string), u32 key length and key bytes, and the value (i32, the float's 32 bits, or
// u32 length and bytes); last a u32 CRC-32 of everything before it.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine::PrefsFormat {

using Value = std::variant<std::int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct Corrupt {
  std::string reason;
};

// The stored values, or why the bytes are not a store. Never reads out of bounds and
// never allocates more than the input could hold.
std::variant<Values, Corrupt> Parse(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> Serialize(const Values& values);

}  // namespace engine::PrefsFormat
