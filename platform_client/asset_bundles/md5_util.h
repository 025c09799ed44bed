#pragma once
// MD5 digests as lower-case hexadecimal text; texts are hashed as their UTF-8 bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Zintu::Services::AssetBundleManager {

class MD5Util {
 public:
  static std::string GetMd5Hash(std::string_view text);
  static std::string GetMd5Hash(std::span<const std::uint8_t> bytes);
  // Exact comparison: an expected hash in upper case never matches.
  static bool VerifyMd5Hash(std::string_view text, std::string_view hash);
  static bool VerifyMd5Hash(std::span<const std::uint8_t> bytes, std::string_view hash);
  static std::string HashToString(std::span<const std::uint8_t> bytes);
  // ArgumentOutOfRangeException for a range outside the bytes.
  static std::string HashToString(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t length);
  // '0'-'9', 'a'-'f' for 0 to 15.
  static char GetHexValue(int value);
};

}  // namespace Zintu::Services::AssetBundleManager
