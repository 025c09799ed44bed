/*
 * Tests RSA SHA-256 signature verification against signatures made through OpenSSL. The fixture
 * makes two key pairs shared by its tests; small helpers sign a message and export the public half
 * as DER, PEM or raw big numbers, and those outputs are fed to the RsaPublicKey factories. Good
 * inputs must yield a key that verifies, while damaged signatures, malformed keys and keys of
 * another algorithm must be refused. A last test gets its key and signature from the openssl
 * program through files in a temporary directory.
 */
#include "engine/crypto/rsa_public_key.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/crypto/base64.h"

namespace engine::crypto {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Bytes Sign(EVP_PKEY* key, std::string_view message) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // No padding is chosen, so an RSA key signs with OpenSSL's default, PKCS#1 v1.5; the verifier
  // has to expect the same scheme.
  EXPECT_EQ(EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key), 1);
  std::size_t size = 0;
  auto data = reinterpret_cast<const unsigned char*>(message.data());
  // With a null output buffer this only reports the largest signature size, which sizes the buffer
  // for the real call.
  EXPECT_EQ(EVP_DigestSign(ctx.get(), nullptr, &size, data, message.size()), 1);
  Bytes sig(size);
  EXPECT_EQ(EVP_DigestSign(ctx.get(), sig.data(), &size, data, message.size()), 1);
  // The second call stores the actual length in size, which may be below the reported maximum.
  sig.resize(size);
  return sig;
}

Bytes PublicDer(EVP_PKEY* key) {
  unsigned char* out = nullptr;
  // Because out starts as null, OpenSSL allocates the buffer itself; it is copied into der and
  // then released with OPENSSL_free.
  int len = i2d_PUBKEY(key, &out);
  Bytes der(out, out + len);
  OPENSSL_free(out);
  return der;
}

std::string PublicPem(EVP_PKEY* key) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_PUBKEY(bio.get(), key);
  char* data = nullptr;
  // data points into memory owned by the BIO, so the text must be copied into the string before
  // bio is destroyed; the return statement does that first.
  long len = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(len));
}

Bytes BigNumParam(EVP_PKEY* key, const char* name) {
  BIGNUM* bn = nullptr;
  // Starting from a null bn makes OpenSSL allocate a new number that the caller must free.
  EXPECT_EQ(EVP_PKEY_get_bn_param(key, name, &bn), 1);
  // BN_num_bytes gives the minimal length, so the result has no leading zero: 256 bytes for a
  // 2048-bit modulus, 3 for the exponent 65537.
  Bytes out(static_cast<std::size_t>(BN_num_bytes(bn)));
  BN_bn2bin(bn, out.data());
  BN_free(bn);
  return out;
}

// One signing key for the suite: RSA key generation is the slow part.
class RsaPublicKeyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    key_ = EVP_RSA_gen(2048);
    // A second, unrelated key, used to make a well-formed signature by the wrong signer.
    other_ = EVP_RSA_gen(2048);
  }
  static void TearDownTestSuite() {
    EVP_PKEY_free(key_);
    EVP_PKEY_free(other_);
  }
  static inline EVP_PKEY* key_ = nullptr;
  static inline EVP_PKEY* other_ = nullptr;
  const std::string message_ = "{\"config\":{\"lives\":5}}";
};

TEST_F(RsaPublicKeyTest, every_key_form_verifies_a_good_signature) {
  ASSERT_NE(key_, nullptr);
  const Bytes sig = Sign(key_, message_);
  const Bytes der = PublicDer(key_);
  // Parse has to tell the encodings apart by itself, so it gets both PEM and base64, the latter
  // with surrounding white space.
  std::optional<RsaPublicKey> forms[] = {
      RsaPublicKey::FromPem(PublicPem(key_)),
      RsaPublicKey::FromDer(der),
      RsaPublicKey::FromBase64Der(Base64Encode(der)),
      RsaPublicKey::Parse("  " + Base64Encode(der) + "\n"),
      RsaPublicKey::Parse(PublicPem(key_)),
      RsaPublicKey::FromModulusAndExponent(BigNumParam(key_, OSSL_PKEY_PARAM_RSA_N),
                                           BigNumParam(key_, OSSL_PKEY_PARAM_RSA_E)),
  };
  for (const auto& form : forms) {
    // A fatal assertion, because the next lines dereference the optional.
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Bits(), 2048);
    EXPECT_TRUE(form->VerifySha256(message_, sig));
  }
  EXPECT_TRUE(VerifyRsaSha256(PublicPem(key_), AsBytes(message_), sig));
}

TEST_F(RsaPublicKeyTest, changed_message_or_signature_fails) {
  const Bytes sig = Sign(key_, message_);
  auto key = RsaPublicKey::FromDer(PublicDer(key_));
  ASSERT_TRUE(key);

  // Same length as the signed message with one digit changed, so a length check alone could not
  // catch it.
  EXPECT_FALSE(key->VerifySha256("{\"config\":{\"lives\":6}}", sig));
  EXPECT_FALSE(key->VerifySha256(message_ + " ", sig));
  Bytes flipped = sig;
  // Flips a single bit in the middle: byte 128 of a 256-byte signature.
  flipped[flipped.size() / 2] ^= 0x01;
  EXPECT_FALSE(key->VerifySha256(message_, flipped));
  // An RSA signature is exactly as long as the modulus, so 255 bytes, 257 bytes and an empty one
  // must all fail.
  EXPECT_FALSE(key->VerifySha256(message_, Bytes(sig.begin(), sig.end() - 1)));
  Bytes longer = sig;
  longer.push_back(0);
  EXPECT_FALSE(key->VerifySha256(message_, longer));
  EXPECT_FALSE(key->VerifySha256(message_, Bytes{}));
  EXPECT_FALSE(key->VerifySha256(message_, Sign(other_, message_)));
}

TEST_F(RsaPublicKeyTest, leading_zero_in_modulus_is_accepted) {
  Bytes n = BigNumParam(key_, OSSL_PKEY_PARAM_RSA_N);
  // DER integers carry a leading zero when the top bit is set, so a modulus copied from one
  // arrives as 257 bytes; the value is unchanged.
  n.insert(n.begin(), 0x00);
  // 01 00 01 is 65537, the exponent EVP_RSA_gen uses, so this rebuilds the public half of key_.
  auto key = RsaPublicKey::FromModulusAndExponent(n, Bytes{0x01, 0x00, 0x01});
  ASSERT_TRUE(key);
  EXPECT_TRUE(key->VerifySha256(message_, Sign(key_, message_)));
}

TEST_F(RsaPublicKeyTest, malformed_keys_are_refused) {
  Bytes der = PublicDer(key_);
  Bytes trailing = der;
  trailing.push_back(0);
  Bytes truncated(der.begin(), der.end() - 10);
  Bytes corrupted = der;
  // For a key this size the byte is 0x82, meaning two length bytes follow; the flip makes it 0xfd,
  // which announces 125.
  corrupted[1] ^= 0x7f;  // the outer length

  EXPECT_FALSE(RsaPublicKey::FromDer(trailing));
  EXPECT_FALSE(RsaPublicKey::FromDer(truncated));
  EXPECT_FALSE(RsaPublicKey::FromDer(corrupted));
  EXPECT_FALSE(RsaPublicKey::FromDer(Bytes{}));
  EXPECT_FALSE(RsaPublicKey::FromBase64Der("not base64!"));
  // Valid base64 this time, so the refusal has to come from the decoded bytes.
  EXPECT_FALSE(RsaPublicKey::FromBase64Der(Base64Encode("plain text, no key")));
  EXPECT_FALSE(RsaPublicKey::FromPem("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"));
  EXPECT_FALSE(RsaPublicKey::Parse(""));
  EXPECT_FALSE(RsaPublicKey::FromModulusAndExponent(Bytes{}, Bytes{1, 0, 1}));
  // Not empty, yet the value is zero, so checking the byte count alone would not be enough.
  EXPECT_FALSE(RsaPublicKey::FromModulusAndExponent(Bytes{0, 0}, Bytes{1, 0, 1}));
  EXPECT_FALSE(RsaPublicKey::FromModulusAndExponent(BigNumParam(key_, OSSL_PKEY_PARAM_RSA_N), Bytes{0}));
  EXPECT_FALSE(VerifyRsaSha256("garbage", AsBytes(message_), Sign(key_, message_)));
}

TEST_F(RsaPublicKeyTest, keys_of_other_algorithms_are_refused) {
  // The EC key is well formed and exports normally, so the refusal must rest on the key's type
  // rather than on a parse error.
  KeyPtr ec(EVP_EC_gen("P-256"), EVP_PKEY_free);
  ASSERT_TRUE(ec);
  EXPECT_FALSE(RsaPublicKey::FromDer(PublicDer(ec.get())));
  EXPECT_FALSE(RsaPublicKey::FromPem(PublicPem(ec.get())));
}

}  // namespace
}  // namespace engine::crypto

namespace engine::crypto {
namespace {

// Returns the raw bytes of a file, or an empty string when it cannot be opened.
std::string ReadFileText(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

// The signature and key come from the openssl command line tool, not from our own calls.
TEST(RsaPublicKeyOpenSslTool, verifies_a_signature_made_by_the_openssl_tool) {
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a string
  // literal pointer.
  char dirTemplate[] = "/tmp/rsa_tool_XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string message = "{\"config\":{\"lives\":5}}";
  {
    std::FILE* f = std::fopen((dir + "/message").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Written without a trailing newline: the tool signs the file's exact bytes, which must equal
    // message.
    std::fwrite(message.data(), 1, message.size(), f);
    std::fclose(f);
  }
  // Chained with && so that a failing step gives a nonzero exit status; the relative file names
  // depend on the cd.
  const std::string commands = "cd " + dir +
                               " && openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out key.pem 2>/dev/null"
                               " && openssl pkey -in key.pem -pubout -out public.pem"
                               " && openssl dgst -sha256 -sign key.pem -out signature message";
  ASSERT_EQ(std::system(commands.c_str()), 0) << "the openssl tool failed";

  auto key = RsaPublicKey::FromPem(ReadFileText(dir + "/public.pem"));
  ASSERT_TRUE(key.has_value());
  std::string signature = ReadFileText(dir + "/signature");
  Bytes sig(signature.begin(), signature.end());
  EXPECT_TRUE(key->VerifySha256(message, sig));
  EXPECT_FALSE(key->VerifySha256(message + " ", sig));
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace engine::crypto
