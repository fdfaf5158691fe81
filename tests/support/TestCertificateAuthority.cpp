/*
 * Makes a self-signed CA in a fresh temp folder, then signs server certificates with its key and
 * writes them as PEM files beside it. The constructor keeps the key, certificate and path only
 * after every step has worked, so a non-empty path is what marks the CA as usable and what issuing
 * checks first. Both kinds of certificate start from the same base, get their issuer and
 * extensions, and are signed last. Files stay until the destructor removes the folder, so paths
 * handed out don't outlive the object.
 */
#include "tests/support/TestCertificateAuthority.h"

#include "engine/core/Log.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::testing {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// Takes the oldest queued error and drops the rest, so a later failure doesn't report this one's
// leftovers. With nothing queued, the default text stands.
std::string OpenSslError() {
  unsigned long code = ERR_get_error();
  char text[256] = "unknown OpenSSL error";
  if (code) ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  return text;
}

KeyPtr NewKey() { return {EVP_EC_gen("P-256"), &EVP_PKEY_free}; }

// OpenSSL builds the extension from its config-style text. The context supplies the certificates
// that values such as "hash" and "keyid" are computed from, so the subject's public key must
// already be set.
bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) return false;
  // The certificate stores its own copy, so ours is freed whether or not this works.
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// Subject, validity and key; extensions and signing are the caller's.
CertPtr NewCert(EVP_PKEY* key, const std::string& commonName, long serial) {
  CertPtr cert(X509_new(), &X509_free);
  if (!cert) return cert;
  // Versions count from zero: 2 means X.509 v3, which extensions need.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Back-dated so clock skew between makers and checkers never matters.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  X509_set_pubkey(cert.get(), key);
  return cert;
}

// Writes the certificate if there is one, otherwise the key.
bool WritePem(const std::filesystem::path& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  bool ok = cert ? PEM_write_X509(f, cert) == 1
                 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // Closing comes first so the file is closed even after a failed write; a failed final flush also
  // counts as failure.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

struct TestCertificateAuthority::Impl {
  KeyPtr key{nullptr, &EVP_PKEY_free};
  CertPtr cert{nullptr, &X509_free};
  std::filesystem::path dir;
  std::string certPath;
  // The CA itself has serial 1.
  long nextSerial = 2;
};

TestCertificateAuthority::TestCertificateAuthority(std::string commonName)
    : impl_(std::make_unique<Impl>()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "test-ca-XXXXXX").string();
  // Replaces the X's in place, so the pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    Log::Error("[TestCertificateAuthority] Cannot make a temp folder");
    return;
  }
  // Stored before anything can fail below, so the destructor removes the folder even when no CA
  // was made.
  impl_->dir = pattern;

  KeyPtr key = NewKey();
  CertPtr cert = key ? NewCert(key.get(), commonName, 1) : CertPtr(nullptr, &X509_free);
  // Issuer equals subject, as a self-signed root needs. The chain stops at the first failure, and
  // signing is last because the signature covers the extensions. X509_sign returns the signature's
  // length, hence the check against zero.
  bool ok = cert && X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get())) == 1 &&
            AddExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
            AddExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign") &&
            AddExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash") &&
            X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
  std::filesystem::path path = impl_->dir / "ca.pem";
  if (!ok || !WritePem(path, cert.get(), nullptr)) {
    Log::Error("[TestCertificateAuthority] Cannot make the CA: " + OpenSslError());
    return;
  }
  impl_->key = std::move(key);
  impl_->cert = std::move(cert);
  impl_->certPath = path.string();
}

TestCertificateAuthority::~TestCertificateAuthority() {
  std::error_code ignored;
  if (!impl_->dir.empty()) std::filesystem::remove_all(impl_->dir, ignored);
}

bool TestCertificateAuthority::IsValid() const { return !impl_->certPath.empty(); }
const std::string& TestCertificateAuthority::CertPath() const { return impl_->certPath; }

TestCertificateAuthority::Issued TestCertificateAuthority::IssueServerCertificate(
    const std::vector<std::string>& subjectAltNames) {
  if (!IsValid()) return {};
  std::string names;
  for (const auto& n : subjectAltNames) names += (names.empty() ? "" : ",") + n;
  // Also names the files: the first call writes server-2.pem and server-2-key.pem. A failed call
  // still uses up its number.
  long serial = impl_->nextSerial++;

  KeyPtr key = NewKey();
  CertPtr cert = key ? NewCert(key.get(), "loopback server", serial) : CertPtr(nullptr, &X509_free);
  X509* ca = impl_->cert.get();
  // The authority key identifier is copied from the CA's subject key identifier, so it relies on
  // the constructor having added that one.
  bool ok = cert && X509_set_issuer_name(cert.get(), X509_get_subject_name(ca)) == 1 &&
            AddExtension(cert.get(), ca, NID_basic_constraints, "critical,CA:FALSE") &&
            AddExtension(cert.get(), ca, NID_key_usage, "critical,digitalSignature") &&
            AddExtension(cert.get(), ca, NID_ext_key_usage, "serverAuth") &&
            AddExtension(cert.get(), ca, NID_authority_key_identifier, "keyid:always") &&
            (names.empty() || AddExtension(cert.get(), ca, NID_subject_alt_name, names)) &&
            X509_sign(cert.get(), impl_->key.get(), EVP_sha256()) > 0;

  std::string stem = "server-" + std::to_string(serial);
  Issued issued{(impl_->dir / (stem + ".pem")).string(),
                (impl_->dir / (stem + "-key.pem")).string()};
  if (!ok || !WritePem(issued.certPath, cert.get(), nullptr) ||
      !WritePem(issued.keyPath, nullptr, key.get())) {
    Log::Error("[TestCertificateAuthority] Cannot issue a server certificate: " + OpenSslError());
    return {};
  }
  return issued;
}

}  // namespace engine::testing
