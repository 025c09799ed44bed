#pragma once
// A certificate check offered to callers that install their own: the standard chain of
// trust to the system's authorities and the validity dates. The sender installs none;
// the HTTP client's own checks (chain and host name) always apply.
#include <string_view>

class IVyxCertificateValidator {
 public:
  virtual ~IVyxCertificateValidator() = default;
  // The certificate as PEM text; anything unreadable is not valid.
  virtual bool IsCertificateValid(std::string_view certificatePem) = 0;
};

class VyxCertificateValidator final : public IVyxCertificateValidator {
 public:
  bool IsCertificateValid(std::string_view certificatePem) override;
};
