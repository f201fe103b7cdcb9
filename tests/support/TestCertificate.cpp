/*
 * Builds a two-step certificate chain in memory with OpenSSL: a self-signed CA, then a server
 * certificate signed with the CA's key. MakeCert fills in the basic fields, AddExtension adds the
 * extensions, and the signature comes last because it covers everything before it. The object owns
 * both keys and both certificates until its destructor, so the pointers its getters return must
 * not outlive it.
 */
#include "support/TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context supplies the certificates that "hash" and "keyid" are worked out from: the
  // subject's key for the first, the issuer's identifier for the second.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stores a copy, so the original is still ours to free.
  X509_EXTENSION_free(ext);
}

X509* MakeCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer) {
  X509* cert = X509_new();
  Check(cert != nullptr, "X509_new");
  // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Starting an hour in the past lets a peer whose clock runs slightly behind accept the
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // With no issuer the certificate names itself, which makes the CA a root.
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  return cert;
}

}  // namespace

TestCertificate::TestCertificate(const std::string& subjectAltName) {
  caKey_ = EVP_EC_gen("P-256");
  serverKey_ = EVP_EC_gen("P-256");
  Check(caKey_ && serverKey_, "key generation");

  caCert_ = MakeCert(caKey_, "Brimvale Test CA", 1, nullptr);
  AddExtension(caCert_, caCert_, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(caCert_, caCert_, NID_key_usage, "critical,keyCertSign,cRLSign");
  // This must be in place before the server certificate is made, because its "keyid" extension
  // copies the identifier from here.
  AddExtension(caCert_, caCert_, NID_subject_key_identifier, "hash");
  // X509_sign returns the signature's size, or 0 on failure.
  Check(X509_sign(caCert_, caKey_, EVP_sha256()) > 0, "CA signature");

  // The serial differs from the CA's because both certificates carry the same issuer name.
  serverCert_ = MakeCert(serverKey_, "Brimvale Test Server", 2, caCert_);
  AddExtension(serverCert_, caCert_, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(serverCert_, caCert_, NID_key_usage, "critical,digitalSignature,keyAgreement");
  AddExtension(serverCert_, caCert_, NID_ext_key_usage, "serverAuth");
  AddExtension(serverCert_, caCert_, NID_subject_alt_name, subjectAltName);
  AddExtension(serverCert_, caCert_, NID_authority_key_identifier, "keyid");
  Check(X509_sign(serverCert_, caKey_, EVP_sha256()) > 0, "server signature");
}

TestCertificate::~TestCertificate() {
  X509_free(serverCert_);
  X509_free(caCert_);
  EVP_PKEY_free(serverKey_);
  EVP_PKEY_free(caKey_);
}

std::string TestCertificate::CaPem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, caCert_);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // data points into the BIO's own buffer and has no terminator, so it is copied by length before
  // the BIO is freed.
  std::string pem(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return pem;
}

void TestCertificate::WriteCaFile(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << CaPem();
  Check(static_cast<bool>(out), "writing the CA file");
}

}  // namespace testing_support
