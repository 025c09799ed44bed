/*
 * Checks a configuration answer in two steps: presence and algorithm first, then the signature
 * itself. The second step dereferences the optionals on the strength of the first, so an override
 * of verifyVYXResponse must still return false when one is missing. A false result rejects the
 * answer, while an unusable key raises.
 */
#include "platform_client/config/vyx_config_validation.h"

#include "engine/crypto/base64.h"
#include "engine/crypto/rsa_public_key.h"
#include "engine/runtime/exceptions.h"

const std::shared_ptr<VyxConfigValidation>& VyxConfigValidation::Instance() {
  static const std::shared_ptr<VyxConfigValidation> instance = std::make_shared<VyxConfigValidation>();
  return instance;
}

bool VyxConfigValidation::VerifyVYXResponse(const std::optional<std::string>& body,
                                            const std::optional<std::string>& signature,
                                            const std::optional<std::string>& algorithm,
                                            const std::optional<std::string>& publicKey) {
  if (!verifyVYXResponse(body, signature, algorithm, publicKey)) return false;
  return verifySignature(*body, *signature, *publicKey);
}

bool VyxConfigValidation::verifyVYXResponse(const std::optional<std::string>& body,
                                            const std::optional<std::string>& signature,
                                            const std::optional<std::string>& algorithm,
                                            const std::optional<std::string>& publicKey) {
  return body && signature && algorithm && publicKey && *algorithm == ALGORITHM;
}

bool VyxConfigValidation::verifySignature(const std::string& body, const std::string& signature,
                                          const std::string& publicKey) {
  // The key is tested before the signature is decoded, so an unusable key raises even when the
  // signature cannot be decoded. With a usable key, such a signature just gives false.
  auto key = engine::crypto::RsaPublicKey::FromBase64Der(publicKey);
  if (!key || key->Bits() < MinKeyBits)
    throw engine::Exception("[VyxConfigService] The configuration public key is not an RSA key of 2048 bits or more");
  auto bytes = engine::crypto::Base64Decode(signature);
  if (!bytes) return false;
  return key->VerifySha256(std::string_view(body), *bytes);
}
