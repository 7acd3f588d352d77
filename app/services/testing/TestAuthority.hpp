#pragma once
// A certificate authority made by the test, and a server certificate it signs for 127.0.0.1: what a TLS stand-in
// presents and what our clients are told to trust.

#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace tavrelo::testing {

struct OpenSslDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

struct ServerIdentity {
    std::unique_ptr<X509, OpenSslDeleter> certificate;
    std::unique_ptr<EVP_PKEY, OpenSslDeleter> key;
};

class TestAuthority {
public:
    // The authority of this test process, made on first use (a new key pair each run, never stored).
    static const TestAuthority& shared();
    // Another authority, which nothing trusts: a server it signs must be refused.
    static std::unique_ptr<TestAuthority> untrusted();

    // A new server certificate for the address 127.0.0.1 (and the name "localhost"), signed by this authority.
    ServerIdentity issueServerIdentity() const;

    // The authority's certificate, PEM encoded, to be trusted by the client side.
    const std::string& certificatePem() const { return certificatePem_; }

private:
    TestAuthority();

    std::unique_ptr<X509, OpenSslDeleter> certificate_;
    std::unique_ptr<EVP_PKEY, OpenSslDeleter> key_;
    std::string certificatePem_;
};

} // namespace tavrelo::testing
