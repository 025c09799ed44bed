/*
 * One-shot digests through OpenSSL: the public functions choose the algorithm, and a shared helper
 * runs it and throws CryptographicException on failure.
 */
#include "engine/crypto/digest.h"

#include <openssl/evp.h>

#include "engine/crypto/cryptographic_exception.h"

namespace engine::crypto {

namespace {
Bytes Digest(const EVP_MD* md, std::string_view name, ByteView data) {
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  if (md == nullptr || EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1)
    throw CryptographicException(std::string(name) + " digest failed");
  // The buffer starts at OpenSSL's largest digest size and shrinks to what was written, 32 bytes
  // for SHA-256.
  out.resize(size);
  return out;
}
}  // namespace

Bytes Md5(ByteView data) { return Digest(EVP_md5(), "MD5", data); }
Bytes Sha1(ByteView data) { return Digest(EVP_sha1(), "SHA-1", data); }
Bytes Sha256(ByteView data) { return Digest(EVP_sha256(), "SHA-256", data); }

}  // namespace engine::crypto
