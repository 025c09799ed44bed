/*
 * Digests come from the engine's Md5 as raw bytes, and HashToString turns them into text for the
 * string, character and verify functions. Verification recomputes the digest and compares texts,
 * so the form HashToString writes is the form a stored hash must have.
 */
#include "foundation/utilities/crypto_utils.h"

#include "engine/crypto/digest.h"

engine::crypto::Bytes CryptoUtils::GetMD5Bytes(engine::crypto::ByteView bytes) { return engine::crypto::Md5(bytes); }

engine::crypto::Bytes CryptoUtils::GetMD5Bytes(std::string_view text) { return engine::crypto::Md5(text); }

std::string CryptoUtils::HashToString(engine::crypto::ByteView bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // The byte 0xAF gives 10 from the shift and 15 from the mask, written as "af".
    out += HexIntToHexChar(b >> 4);
    out += HexIntToHexChar(b & 0x0F);
  }
  return out;
}

std::string CryptoUtils::GetMD5String(std::string_view text) { return HashToString(GetMD5Bytes(text)); }

std::string CryptoUtils::GetMD5String(engine::crypto::ByteView bytes) { return HashToString(GetMD5Bytes(bytes)); }

std::vector<char> CryptoUtils::GetMD5Chars(std::string_view text) {
  auto hex = GetMD5String(text);
  return {hex.begin(), hex.end()};
}

bool CryptoUtils::VerifyMd5Hash(engine::crypto::ByteView bytes, std::string_view hash) {
  return GetMD5String(bytes) == hash;
}

bool CryptoUtils::VerifyMd5Hash(std::string_view text, std::string_view hash) { return GetMD5String(text) == hash; }

int CryptoUtils::HexCharToHexInt(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // 'C' gives 2 + 10 = 12, the same as 'c'.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 11 gives 'a' + 1, which is 'b'.
char CryptoUtils::HexIntToHexChar(int i) { return static_cast<char>(i < 10 ? '0' + i : 'a' + (i - 10)); }
