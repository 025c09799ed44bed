#pragma once
// Byte strings as the crypto functions take and give them. Text is hashed and signed
// as its UTF-8 bytes, so every function also takes a string_view.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string ToString(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Two lowercase hexadecimal digits per byte, high nibble first.
std::string ToHex(ByteView bytes);
// Even-length hexadecimal text (either case) to bytes; nullopt for anything else.
std::optional<Bytes> FromHex(std::string_view hex);

}  // namespace engine::crypto
