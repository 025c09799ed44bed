/*
 * Builds X.509 certificates in memory through OpenSSL, each with a fresh P-256 key, and turns them
 * into PEM text on request. Both public makers pass through one routine that fills in the fields,
 * adds the extensions and signs last. An issuer lends its name and its private key, so it must
 * still hold both; without one the new key signs its own certificate. A failed allocation,
 * extension or signature throws std::runtime_error.
 */
#include "engine/net_testing/test_certificates.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace engine::testing {

namespace {
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stores a copy, so the extension made here still has to be freed.
  X509_EXTENSION_free(ext);
}

TestCertificate Make(const TestCertificate* issuer, std::string_view commonName, bool authority,
                     std::string_view subjectAltNames) {
  // Counts on across the whole process, so certificates from one issuer get different serial
  // numbers.
  static long serial = 1;
  TestCertificate out;
  out.key.reset(EVP_EC_gen("P-256"));
  out.certificate.reset(X509_new());
  X509* cert = out.certificate.get();
  Check(out.key && cert, "allocation");
  // The version field counts from zero: 2 means version 3, the one that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
  // Valid from an hour ago until a day ahead, so a clock that runs slightly behind still accepts
  // it.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.data()),
                             static_cast<int>(commonName.size()), -1, 0);
  X509* issuerCert = issuer != nullptr ? issuer->certificate.get() : cert;
  EVP_PKEY* signingKey = issuer != nullptr ? issuer->key.get() : out.key.get();
  X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));
  X509_set_pubkey(cert, out.key.get());

  // The identifier is a hash of the public key, so the key has to be set before this.
  AddExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
  if (issuer != nullptr) AddExtension(cert, issuerCert, NID_authority_key_identifier, "keyid:always");
  if (authority) {
    AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert, issuerCert, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert, issuerCert, NID_ext_key_usage, "serverAuth");
    AddExtension(cert, issuerCert, NID_subject_alt_name, std::string(subjectAltNames));
  }
  // The signature covers every field and extension above, so nothing may change after it.
  // X509_sign returns the signature's size, or 0 on failure.
  Check(X509_sign(cert, signingKey, EVP_sha256()) > 0, "signing");
  return out;
}
}  // namespace

std::string TestCertificate::Pem() const {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_X509(bio.get(), certificate.get());
  char* data = nullptr;
  // The memory BIO keeps ownership of these bytes; the string copies them before the BIO is freed.
  long len = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(len));
}

TestCertificate MakeAuthority(std::string_view commonName) { return Make(nullptr, commonName, true, {}); }

TestCertificate MakeServerCertificate(const TestCertificate* issuer, std::string_view commonName,
                                      std::string_view subjectAltNames) {
  return Make(issuer, commonName, false, subjectAltNames);
}

}  // namespace engine::testing
