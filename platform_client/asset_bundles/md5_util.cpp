/*
 * Hashes text or bytes and compares digests in their hexadecimal form; the overloads all end in
 * the ranged HashToString.
 */
#include "platform_client/asset_bundles/md5_util.h"

#include "engine/crypto/digest.h"
#include "engine/runtime/exceptions.h"

namespace Zintu::Services::AssetBundleManager {

std::string MD5Util::GetMd5Hash(std::string_view text) { return HashToString(engine::crypto::Md5(text)); }

std::string MD5Util::GetMd5Hash(std::span<const std::uint8_t> bytes) { return HashToString(engine::crypto::Md5(bytes)); }

bool MD5Util::VerifyMd5Hash(std::string_view text, std::string_view hash) { return GetMd5Hash(text) == hash; }

bool MD5Util::VerifyMd5Hash(std::span<const std::uint8_t> bytes, std::string_view hash) {
  return GetMd5Hash(bytes) == hash;
}

std::string MD5Util::HashToString(std::span<const std::uint8_t> bytes) { return HashToString(bytes, 0, bytes.size()); }

std::string MD5Util::HashToString(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t length) {
  // Subtracting avoids the overflow that start + length could cause. For 16 bytes and start 10,
  // length 6 passes and 7 throws.
  if (start > bytes.size() || length > bytes.size() - start) throw engine::ArgumentOutOfRangeException("length");
  std::string text;
  text.reserve(length * 2);
  for (std::size_t i = start; i < start + length; ++i) {
    // The high half comes first, so 0xAF becomes "af" and a 16-byte digest gives 32 characters.
    text += GetHexValue(bytes[i] >> 4);
    text += GetHexValue(bytes[i] & 0xF);
  }
  return text;
}

char MD5Util::GetHexValue(int value) {
  if (value < 0 || value > 15) throw engine::ArgumentOutOfRangeException("value");
  // For example, 11 gives 'a' + 1, which is 'b'.
  return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

}  // namespace Zintu::Services::AssetBundleManager
