/*
 * Parses one PEM certificate and verifies it with OpenSSL against the system's default trust
 * store; a failure at any step returns false instead of throwing.
 */
#include "platform_client/requests/vyx_certificate_validator.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <memory>

bool VyxCertificateValidator::IsCertificateValid(std::string_view certificatePem) {
  // The memory BIO reads the caller's buffer in place, so that text must stay alive until parsing
  // is done.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(
      BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size())), &BIO_free);
  if (!bio) return false;
  std::unique_ptr<X509, decltype(&X509_free)> certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                          &X509_free);
  if (!certificate) return false;
  std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), &X509_STORE_free);
  // Declared last and so freed first, while the store and certificate it refers to still exist.
  std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(), &X509_STORE_CTX_free);
  if (!store || !context || X509_STORE_set_default_paths(store.get()) != 1) return false;
  if (X509_STORE_CTX_init(context.get(), store.get(), certificate.get(), nullptr) != 1) return false;
  return X509_verify_cert(context.get()) == 1;
}
