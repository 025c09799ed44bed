/*
 * Converts identifiers between text and sixteen bytes, and orders them. The stored bytes keep the
 * first three groups least significant byte first while text shows them most significant first, so
 * parsing, printing and comparing must all apply the same reordering.
 */
#include "foundation/json_stream/guid.h"

#include "engine/runtime/exceptions.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each byte is widened before its shift; as a plain int, a high b[3] shifted by 24 would run into
// the sign bit.
std::uint32_t Group1(const std::array<std::uint8_t, 16>& b) {
  return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
std::uint16_t Group(const std::array<std::uint8_t, 16>& b, int at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

Guid::Guid(std::span<const std::uint8_t, 16> bytes) {
  for (size_t i = 0; i < 16; ++i) bytes_[i] = bytes[i];
}

// Outer blanks go first, then one matching pair of brackets, and the remaining length decides
// whether hyphens are expected. Blanks inside the brackets are not removed and make the parse
// fail.
std::optional<Guid> Guid::TryParse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.size() >= 2 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
    text = text.substr(1, text.size() - 2);
  bool hyphens;
  if (text.size() == 36)
    hyphens = true;
  else if (text.size() == 32)
    hyphens = false;
  else
    return std::nullopt;
  // The groups as written, most significant digit first.
  std::array<std::uint8_t, 16> raw{};
  size_t at = 0;
  for (size_t i = 0; i < text.size();) {
    if (hyphens && (i == 8 || i == 13 || i == 18 || i == 23)) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    // The groups have even lengths, so a pair never straddles a hyphen and i + 1 stays inside the
    // text. Both accepted lengths fill exactly 16 bytes.
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    raw[at++] = static_cast<std::uint8_t>(hi << 4 | lo);
    i += 2;
  }
  // Reverses the first three groups: text starting "00112233" is stored as 33 22 11 00.
  std::array<std::uint8_t, 16> b{raw[3], raw[2], raw[1], raw[0], raw[5], raw[4], raw[7], raw[6]};
  for (int i = 8; i < 16; ++i) b[i] = raw[i];
  return Guid(std::span<const std::uint8_t, 16>(b));
}

Guid Guid::Parse(std::string_view text) {
  auto g = TryParse(text);
  if (!g)
    throw engine::FormatException(
        "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
  return *g;
}

std::string Guid::ToString() const {
  static constexpr char kHex[] = "0123456789abcdef";
  // Undoes the swap made in TryParse. The hyphens go before bytes 4, 6, 8 and 10 in printed order.
  static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    std::uint8_t v = bytes_[kOrder[i]];
    out += kHex[v >> 4];
    out += kHex[v & 15];
  }
  return out;
}

// Comparing raw bytes from the front would be wrong for the leading groups: 00000001 is stored as
// 01 00 00 00 and would sort after 00000100, stored as 00 01 00 00.
std::strong_ordering Guid::operator<=>(const Guid& other) const {
  if (auto c = Group1(bytes_) <=> Group1(other.bytes_); c != 0) return c;
  if (auto c = Group(bytes_, 4) <=> Group(other.bytes_, 4); c != 0) return c;
  if (auto c = Group(bytes_, 6) <=> Group(other.bytes_, 6); c != 0) return c;
  for (int i = 8; i < 16; ++i)
    if (auto c = bytes_[i] <=> other.bytes_[i]; c != 0) return c;
  return std::strong_ordering::equal;
}
