#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648, section 4).
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/bytes.h"

namespace engine::crypto {

std::string Base64Encode(ByteView data);
inline std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }

// Invalid text gives nullopt, never a partial result: a character outside the alphabet,
// a length (without whitespace) that is not a multiple of four, or "=" anywhere but in
// the last one or two places. Spaces, tabs and line breaks are skipped, as line-wrapped
// Base64 (PEM bodies, for one) carries them.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
