/*
 * Converts a 128-bit hash between hexadecimal text, an MD5 digest and two 64-bit halves. Digits
 * and bytes are taken most significant first in both directions, so parsed text and a computed
 * digest give equal values for the same hash.
 */
#include "engine/bundles/hash128.h"

#include "engine/crypto/digest.h"

namespace engine {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint64_t Read64(std::span<const std::uint8_t> bytes) {
  std::uint64_t v = 0;
  for (std::uint8_t b : bytes) v = (v << 8) | b;
  return v;
}
}  // namespace

Hash128 Hash128::Parse(std::string_view text) {
  if (text.size() != 32) return {};
  std::uint64_t parts[2] = {0, 0};
  for (std::size_t i = 0; i < 32; ++i) {
    int v = HexValue(text[i]);
    if (v < 0) return {};
    // Digits 0 to 15 fill the high half and 16 to 31 the low one. Each shift makes room for four
    // bits: "1f" gives 1, then 1 * 16 + 15 = 31.
    parts[i / 16] = (parts[i / 16] << 4) | static_cast<std::uint64_t>(v);
  }
  return {parts[0], parts[1]};
}

Hash128 Hash128::Compute(std::span<const std::uint8_t> bytes) {
  auto digest = crypto::Md5(bytes);
  std::span<const std::uint8_t> view(digest);
  return {Read64(view.subspan(0, 8)), Read64(view.subspan(8, 8))};
}

std::string Hash128::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(32, '0');
  for (int i = 0; i < 16; ++i) {
    text[static_cast<std::size_t>(i)] = kDigits[(high_ >> (60 - 4 * i)) & 0xF];
    text[static_cast<std::size_t>(16 + i)] = kDigits[(low_ >> (60 - 4 * i)) & 0xF];
  }
  return text;
}

}  // namespace engine
