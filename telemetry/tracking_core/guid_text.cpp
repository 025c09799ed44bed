#include "telemetry/tracking_core/guid_text.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>

#include "engine/runtime/exceptions.h"
#include "foundation/json_stream/guid.h"

namespace Zintu::Services::TrackingCore {

std::string NewGuidText() {
  std::array<std::uint8_t, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw engine::InvalidOperationException("No random bytes for a GUID");
  // Version 4 (the high nibble of the third group, little-endian in the layout) and the
  // RFC 4122 variant.
  bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  return Guid(std::span<const std::uint8_t, 16>(bytes)).ToString();
}

std::string NewGuidHex() {
  std::string text = NewGuidText();
  std::string hex;
  hex.reserve(32);
  for (char c : text)
    if (c != '-') hex.push_back(c);
  return hex;
}

}  // namespace Zintu::Services::TrackingCore
