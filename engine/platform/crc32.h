#pragma once
// CRC-32 (IEEE 802.3, as zlib computes it) for checking stored files.
#include <cstdint>
#include <span>

namespace engine {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous = 0);

}  // namespace engine
