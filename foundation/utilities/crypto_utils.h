#pragma once
// MD5 digests as lowercase hexadecimal text, and checks against such text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/bytes.h"

class CryptoUtils {
 public:
  static constexpr int MD5HashLength = 32;

  static engine::crypto::Bytes GetMD5Bytes(engine::crypto::ByteView bytes);
  static engine::crypto::Bytes GetMD5Bytes(std::string_view text);  // of its UTF-8 bytes

  // Two lowercase hex digits per byte, high nibble first; empty for no bytes.
  static std::string HashToString(engine::crypto::ByteView bytes);

  static std::string GetMD5String(std::string_view text);
  static std::string GetMD5String(engine::crypto::ByteView bytes);
  static std::vector<char> GetMD5Chars(std::string_view text);

  // Exact (ordinal) comparison with the lowercase digest: uppercase text never matches.
  static bool VerifyMd5Hash(engine::crypto::ByteView bytes, std::string_view hash);
  static bool VerifyMd5Hash(std::string_view text, std::string_view hash);

  // 0-9 for '0'-'9', 10-15 for 'a'-'f' and 'A'-'F', else -1.
  static int HexCharToHexInt(char c);
  // The digit for i < 10, else the letter i - 10 places after 'a'; no range check.
  static char HexIntToHexChar(int i);
};
