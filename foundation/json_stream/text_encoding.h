#pragma once
// UTF-8 and Base64 helpers shared by the reader, the writer and the tree's conversions.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using JsonBytes = std::vector<std::uint8_t>;

namespace json_text {

// Length of the well-formed UTF-8 sequence at p (1-4), or 0 when it is malformed
// (overlong, surrogate, above U+10FFFF or truncated).
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end);
void AppendUtf8(std::string& out, char32_t codePoint);
// The text with every malformed sequence replaced by U+FFFD, as the platform's decoder does.
std::string SanitizeUtf8(std::string_view text);

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// White space is skipped; nullopt for any other character outside the alphabet or bad padding.
std::optional<JsonBytes> Base64Decode(std::string_view text);

}  // namespace json_text
