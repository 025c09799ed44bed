#pragma once
// The RSA key that signs the unsigned configuration answers: 2048 bits, made once per
// test process on first use.
#include <string>
#include <string_view>

namespace platform_testing {

class ConfigSigningKey {
 public:
  static const ConfigSigningKey& Shared();

  // Base64 of the DER SubjectPublicKeyInfo, as the client is given it.
  const std::string& PublicKeyBase64() const { return publicKey_; }
  // Base64 of the RSASSA-PKCS1-v1_5 SHA-256 signature of the text.
  std::string Sign(std::string_view text) const;
  // The same key type at another size (a key the client must refuse), Base64 DER.
  static std::string OtherPublicKeyBase64(int bits);

  ~ConfigSigningKey();
  ConfigSigningKey(const ConfigSigningKey&) = delete;
  ConfigSigningKey& operator=(const ConfigSigningKey&) = delete;

 private:
  ConfigSigningKey();
  void* key_ = nullptr;  // EVP_PKEY
  std::string publicKey_;
};

}  // namespace platform_testing
