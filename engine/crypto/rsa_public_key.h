#pragma once
// An RSA public key for checking RSASSA-PKCS1-v1_5 signatures with SHA-256 (RFC 8017).
// Keys come as an X.509 SubjectPublicKeyInfo (PEM "PUBLIC KEY", DER, or Base64 of the
// DER) or as a bare modulus and exponent. Malformed keys give nullopt and malformed
// signatures give false; neither throws.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/crypto/bytes.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace engine::crypto {

class RsaPublicKey {
 public:
  static std::optional<RsaPublicKey> FromPem(std::string_view pem);
  static std::optional<RsaPublicKey> FromDer(ByteView der);
  static std::optional<RsaPublicKey> FromBase64Der(std::string_view base64);
  // Big-endian unsigned integers; leading zero bytes are allowed.
  static std::optional<RsaPublicKey> FromModulusAndExponent(ByteView modulus, ByteView exponent);
  // PEM when the text starts with "-----BEGIN", else Base64 of the DER.
  static std::optional<RsaPublicKey> Parse(std::string_view text);

  int Bits() const;
  bool VerifySha256(ByteView message, ByteView signature) const;
  bool VerifySha256(std::string_view message, ByteView signature) const {
    return VerifySha256(AsBytes(message), signature);
  }

 private:
  struct KeyDeleter {
    void operator()(EVP_PKEY* key) const;
  };
  using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
  explicit RsaPublicKey(KeyPtr key) : key_(std::move(key)) {}
  static std::optional<RsaPublicKey> FromParsed(EVP_PKEY* key);

  KeyPtr key_;
};

// One-call form: key text as Parse takes it; false for a bad key too.
bool VerifyRsaSha256(std::string_view publicKeyText, ByteView message, ByteView signature);

}  // namespace engine::crypto
