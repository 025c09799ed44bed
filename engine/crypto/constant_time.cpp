/*
 * Equal-length, non-empty input goes to CRYPTO_memcmp, which does not stop at the first
 * difference.
 */
#include "engine/crypto/constant_time.h"

#include <openssl/crypto.h>

namespace engine::crypto {

bool ConstantTimeEquals(ByteView a, ByteView b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine::crypto
