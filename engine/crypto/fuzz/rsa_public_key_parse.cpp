// Key parsing and verification on arbitrary bytes never crash.
#include <cstdint>
#include <string_view>

#include "engine/crypto/rsa_public_key.h"

// The same input serves as key, message and signature, so a key that parses also exercises
// verification.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::crypto::RsaPublicKey;
  engine::crypto::ByteView bytes(data, size);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto key = RsaPublicKey::FromDer(bytes)) (void)key->VerifySha256(text, bytes);
  if (auto key = RsaPublicKey::Parse(text)) (void)key->VerifySha256(text, bytes);
  // The last three bytes become the exponent; size > 4 leaves a modulus of at least two bytes.
  if (size > 4) (void)RsaPublicKey::FromModulusAndExponent(bytes.subspan(0, size - 3), bytes.subspan(size - 3));
  return 0;
}
