/*
 * Hashes a whole input in one call, giving raw bytes or hexadecimal text. The text overloads view
 * the characters as bytes and forward to the byte versions, so equal content gives equal digests.
 */
#pragma once
// Message digests: MD5 (RFC 1321), SHA-1 and SHA-256.
#include <string>
#include <string_view>

#include "engine/crypto/bytes.h"

namespace engine::crypto {

// Raw digests are 16, 20 and 32 bytes long; a failure inside OpenSSL throws
// CryptographicException.
Bytes Md5(ByteView data);
Bytes Sha1(ByteView data);
Bytes Sha256(ByteView data);
inline Bytes Md5(std::string_view text) { return Md5(AsBytes(text)); }
inline Bytes Sha1(std::string_view text) { return Sha1(AsBytes(text)); }
inline Bytes Sha256(std::string_view text) { return Sha256(AsBytes(text)); }

// Lowercase hexadecimal digests (32, 40 and 64 characters).
inline std::string Md5Hex(ByteView data) { return ToHex(Md5(data)); }
inline std::string Md5Hex(std::string_view text) { return ToHex(Md5(text)); }
inline std::string Sha1Hex(std::string_view text) { return ToHex(Sha1(text)); }
inline std::string Sha256Hex(std::string_view text) { return ToHex(Sha256(text)); }

}  // namespace engine::crypto
