#pragma once
// Certificates made at test time: a test authority and server certificates it issues,
// or self-signed ones. EC P-256 keys keep generation fast.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine::testing {

struct TestCertificate {
  struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
  };
  struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  };
  std::unique_ptr<X509, X509Free> certificate;
  std::unique_ptr<EVP_PKEY, KeyFree> key;

  std::string Pem() const;
};

TestCertificate MakeAuthority(std::string_view commonName);
// subjectAltNames as in OpenSSL's configuration syntax, e.g. "IP:127.0.0.1,DNS:localhost".
// A null issuer makes the certificate self-signed.
TestCertificate MakeServerCertificate(const TestCertificate* issuer, std::string_view commonName,
                                      std::string_view subjectAltNames);

}  // namespace engine::testing
