#pragma once
// A throwaway certificate authority made at test time (EC P-256, OpenSSL),
// whose files live in a temp folder removed with it.
//
//   engine::testing::TestCertificateAuthority ca;
//   auto server = ca.IssueServerCertificate({"IP:127.0.0.1", "DNS:localhost"});
//   net.SetCaBundlePath(ca.CertPath());   // trust it, and nothing else
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class TestCertificateAuthority {
 public:
  struct Issued {
    std::string certPath;  // PEM
    std::string keyPath;   // PEM, unencrypted
  };

  explicit TestCertificateAuthority(std::string commonName = "Loopback Test CA");
  ~TestCertificateAuthority();
  TestCertificateAuthority(const TestCertificateAuthority&) = delete;
  TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

  // False when OpenSSL failed; the reason is logged.
  bool IsValid() const;
  const std::string& CertPath() const;
  // A leaf for TLS servers; names in OpenSSL's form ("IP:127.0.0.1", "DNS:localhost").
  // Empty paths when issuing failed.
  Issued IssueServerCertificate(const std::vector<std::string>& subjectAltNames);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
