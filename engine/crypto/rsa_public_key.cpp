/*
 * Turns key text or bytes into an OpenSSL key and checks signatures with it. Parse sends PEM to
 * FromPem and other text through Base64 to FromDer; these and FromModulusAndExponent end in
 * FromParsed, which takes ownership and accepts RSA keys alone. OpenSSL objects are held by smart
 * pointers, so early returns release them. Functions that call OpenSSL to parse or verify first
 * set up a guard that empties the thread's error queue on exit.
 */
#include "engine/crypto/rsa_public_key.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <climits>

#include "engine/crypto/base64.h"

namespace engine::crypto {

namespace {
// OpenSSL keeps failure details on a per-thread queue; bad input must not leave them
// there for unrelated callers to find.
struct ErrorQueueGuard {
  ~ErrorQueueGuard() { ERR_clear_error(); }
};

// These deleters let unique_ptr release each OpenSSL type with its own free function.
struct BioDeleter {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct BnDeleter {
  void operator()(BIGNUM* b) const { BN_free(b); }
};
struct ParamBldDeleter {
  void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamDeleter {
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
struct PkeyCtxDeleter {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

// Defined here so that the header can manage with a forward declaration of EVP_PKEY.
void RsaPublicKey::KeyDeleter::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

// Takes ownership of key even when it refuses it. Null is accepted and gives nullopt, so callers
// can pass a parser's result straight in.
std::optional<RsaPublicKey> RsaPublicKey::FromParsed(EVP_PKEY* key) {
  KeyPtr owned(key);
  // Only plain rsaEncryption keys; RSA-PSS, EC and the rest are refused.
  if (!owned || !EVP_PKEY_is_a(owned.get(), "RSA")) return std::nullopt;
  return RsaPublicKey(std::move(owned));
}

std::optional<RsaPublicKey> RsaPublicKey::FromPem(std::string_view pem) {
  // Declared first and so destroyed last, after the BIO has been freed.
  ErrorQueueGuard guard;
  // BIO_new_mem_buf takes an int length, so a larger size would not survive the cast.
  if (pem.size() > INT_MAX) return std::nullopt;
  // The BIO reads the caller's memory in place, without a copy; pem must stay alive until parsing
  // ends.
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return std::nullopt;
  // Reads a "PUBLIC KEY" block only.
  return FromParsed(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

std::optional<RsaPublicKey> RsaPublicKey::FromDer(ByteView der) {
  ErrorQueueGuard guard;
  if (der.empty() || der.size() > LONG_MAX) return std::nullopt;
  // d2i_PUBKEY advances p past what it consumed; der itself is untouched, so the two can be
  // compared afterwards.
  const unsigned char* p = der.data();
  EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size()));
  // Trailing bytes after the structure mean it is not the key we were given.
  if (key != nullptr && p != der.data() + der.size()) {
    // No smart pointer owns the key yet, so this path frees it by hand.
    EVP_PKEY_free(key);
    return std::nullopt;
  }
  return FromParsed(key);
}

std::optional<RsaPublicKey> RsaPublicKey::FromBase64Der(std::string_view base64) {
  auto der = Base64Decode(base64);
  if (!der) return std::nullopt;
  return FromDer(*der);
}

std::optional<RsaPublicKey> RsaPublicKey::FromModulusAndExponent(ByteView modulus, ByteView exponent) {
  ErrorQueueGuard guard;
  if (modulus.empty() || exponent.empty() || modulus.size() > INT_MAX || exponent.size() > INT_MAX)
    return std::nullopt;
  std::unique_ptr<BIGNUM, BnDeleter> n(BN_bin2bn(modulus.data(), static_cast<int>(modulus.size()), nullptr));
  std::unique_ptr<BIGNUM, BnDeleter> e(BN_bin2bn(exponent.data(), static_cast<int>(exponent.size()), nullptr));
  // A number made of zero bytes alone is refused like an empty one.
  if (!n || !e || BN_is_zero(n.get()) || BN_is_zero(e.get())) return std::nullopt;

  std::unique_ptr<OSSL_PARAM_BLD, ParamBldDeleter> builder(OSSL_PARAM_BLD_new());
  // The builder keeps references to n and e, which therefore have to live until
  // OSSL_PARAM_BLD_to_param has run.
  if (!builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
      OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
    return std::nullopt;
  std::unique_ptr<OSSL_PARAM, ParamDeleter> params(OSSL_PARAM_BLD_to_param(builder.get()));
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1) return std::nullopt;
  EVP_PKEY* key = nullptr;
  if (EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) return std::nullopt;
  return FromParsed(key);
}

std::optional<RsaPublicKey> RsaPublicKey::Parse(std::string_view text) {
  // Trimming comes first because the PEM test looks at the very first characters; a leading line
  // break would otherwise send PEM text to the Base64 branch.
  text = Trim(text);
  if (text.starts_with("-----BEGIN")) return FromPem(text);
  return FromBase64Der(text);
}

// Size of the modulus in bits, for example 2048 for 256 bytes with the top bit set.
int RsaPublicKey::Bits() const { return EVP_PKEY_get_bits(key_.get()); }

bool RsaPublicKey::VerifySha256(ByteView message, ByteView signature) const {
  ErrorQueueGuard guard;
  if (signature.empty()) return false;
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
  EVP_PKEY_CTX* pctx = nullptr;  // owned by ctx
  // The init call binds SHA-256 and the key and fills in pctx, so the padding can be set only
  // after it.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), &pctx, EVP_sha256(), nullptr, key_.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1)
    return false;
  // An empty message can still be signed; its view may hold a null pointer, so a valid address is
  // passed with length 0.
  static const unsigned char kEmpty = 0;
  // Only 1 means a match; 0 (mismatch) and negative values (errors) both become false.
  return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                          message.empty() ? &kEmpty : message.data(), message.size()) == 1;
}

bool VerifyRsaSha256(std::string_view publicKeyText, ByteView message, ByteView signature) {
  auto key = RsaPublicKey::Parse(publicKeyText);
  return key && key->VerifySha256(message, signature);
}

}  // namespace engine::crypto
