#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A throw-away CA and a server certificate it signed, made in memory at run
// time (no key ever reaches the disk).
class TestCertificate {
 public:
  // subjectAltName in OpenSSL's form, e.g. "IP:127.0.0.1,DNS:localhost".
  explicit TestCertificate(const std::string& subjectAltName = "IP:127.0.0.1,DNS:localhost");
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* serverCert() const { return serverCert_; }
  EVP_PKEY* serverKey() const { return serverKey_; }

  // The CA certificate (public part only) as PEM, for a client's CA file.
  std::string CaPem() const;
  void WriteCaFile(const std::filesystem::path& path) const;

 private:
  EVP_PKEY* caKey_ = nullptr;
  X509* caCert_ = nullptr;
  EVP_PKEY* serverKey_ = nullptr;
  X509* serverCert_ = nullptr;
};

}  // namespace testing_support
