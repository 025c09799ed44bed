#pragma once
// Keyed message authentication (RFC 2104) over SHA-1 and SHA-256.
#include <string_view>

#include "engine/crypto/bytes.h"

namespace engine::crypto {

Bytes HmacSha1(ByteView key, ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);
inline Bytes HmacSha1(std::string_view key, std::string_view data) { return HmacSha1(AsBytes(key), AsBytes(data)); }
inline Bytes HmacSha256(std::string_view key, std::string_view data) {
  return HmacSha256(AsBytes(key), AsBytes(data));
}

}  // namespace engine::crypto
