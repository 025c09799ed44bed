#pragma once
// The configuration signature of an unsigned fetch: RSASSA-PKCS1-v1_5 with SHA-256 over
// the body's bytes, algorithm "rsa.sha256.v1", checked with the environment's public key
// (Base64 of its X.509 SubjectPublicKeyInfo). The key is read by the engine's RSA key
// type, and only RSA keys of MinKeyBits or more are used: any other key, or none, is an
// error that fails the fetch.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class IVyxConfigValidation {
 public:
  virtual ~IVyxConfigValidation() = default;
  virtual bool VerifyVYXResponse(const std::optional<std::string>& body, const std::optional<std::string>& signature,
                                 const std::optional<std::string>& algorithm,
                                 const std::optional<std::string>& publicKey) = 0;
};

class VyxConfigValidation : public IVyxConfigValidation {
 public:
  static constexpr std::string_view ALGORITHM = "rsa.sha256.v1";
  static constexpr int MinKeyBits = 2048;

  // The one shared instance, made on first use.
  static const std::shared_ptr<VyxConfigValidation>& Instance();

  bool VerifyVYXResponse(const std::optional<std::string>& body, const std::optional<std::string>& signature,
                         const std::optional<std::string>& algorithm,
                         const std::optional<std::string>& publicKey) override;

 protected:
  // Step one: all four present and the algorithm exactly ALGORITHM.
  virtual bool verifyVYXResponse(const std::optional<std::string>& body, const std::optional<std::string>& signature,
                                 const std::optional<std::string>& algorithm,
                                 const std::optional<std::string>& publicKey);
  // Step two: the signature over the body with the key.
  virtual bool verifySignature(const std::string& body, const std::string& signature, const std::string& publicKey);
};
