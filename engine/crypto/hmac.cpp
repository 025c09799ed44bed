#include "engine/crypto/hmac.h"

#include <openssl/evp.h>

#include "engine/crypto/cryptographic_exception.h"

namespace engine::crypto {

namespace {
Bytes Hmac(const char* digest, ByteView key, ByteView data) {
  // OpenSSL reads a null key pointer as "no key"; an empty key is a real (if weak) key.
  static const unsigned char kEmpty = 0;
  const unsigned char* keyData = key.empty() ? &kEmpty : key.data();
  const unsigned char* input = data.empty() ? &kEmpty : data.data();
  Bytes out(EVP_MAX_MD_SIZE);
  std::size_t size = 0;
  if (EVP_Q_mac(nullptr, "HMAC", nullptr, digest, nullptr, keyData, key.size(), input, data.size(), out.data(),
                out.size(), &size) == nullptr)
    throw CryptographicException(std::string("HMAC-") + digest + " failed");
  out.resize(size);
  return out;
}
}  // namespace

Bytes HmacSha1(ByteView key, ByteView data) { return Hmac("SHA1", key, data); }
Bytes HmacSha256(ByteView key, ByteView data) { return Hmac("SHA256", key, data); }

}  // namespace engine::crypto
