/*
 * Generates RSA keys with OpenSSL, signs text with the private half and gives out the public half
 * as Base64 DER. Shared() builds the single instance, whose constructor makes the key and stores
 * its public text once. Sign() then uses that key with a fresh context for each call. Failing
 * OpenSSL calls surface as std::runtime_error.
 */
#include "tools/platform_server/config_signing_key.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/crypto/base64.h"

namespace platform_testing {

namespace {
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::string PublicKeyOf(EVP_PKEY* key) {
  // Starting from null makes i2d_PUBKEY allocate the buffer, which is why OPENSSL_free releases
  // it.
  unsigned char* der = nullptr;
  const int length = i2d_PUBKEY(key, &der);
  if (length <= 0) throw std::runtime_error("i2d_PUBKEY failed");
  std::string text = engine::crypto::Base64Encode(engine::crypto::ByteView(der, static_cast<std::size_t>(length)));
  OPENSSL_free(der);
  return text;
}
}  // namespace

const ConfigSigningKey& ConfigSigningKey::Shared() {
  // Initialisation of a local static is thread-safe; if key generation throws, the next call tries
  // again.
  static const ConfigSigningKey key;
  return key;
}

ConfigSigningKey::ConfigSigningKey() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048));
  if (!key) throw std::runtime_error("RSA key generation failed");
  key_ = key;
  publicKey_ = PublicKeyOf(key);
}

ConfigSigningKey::~ConfigSigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

std::string ConfigSigningKey::Sign(std::string_view text) const {
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  auto* key = static_cast<EVP_PKEY*>(key_);
  std::size_t size = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  // The null output buffer only asks for the size, 256 bytes for a 2048-bit key; the second call
  // signs.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
      EVP_DigestSign(ctx.get(), nullptr, &size, data, text.size()) != 1)
    throw std::runtime_error("RSA signing failed");
  std::vector<unsigned char> signature(size);
  if (EVP_DigestSign(ctx.get(), signature.data(), &size, data, text.size()) != 1)
    throw std::runtime_error("RSA signing failed");
  return engine::crypto::Base64Encode(engine::crypto::ByteView(signature.data(), size));
}

std::string ConfigSigningKey::OtherPublicKeyBase64(int bits) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
  if (!key) throw std::runtime_error("RSA key generation failed");
  std::string text = PublicKeyOf(key);
  EVP_PKEY_free(key);
  return text;
}

}  // namespace platform_testing
