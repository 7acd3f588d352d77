/*
 * Builds certificates in memory with OpenSSL: a self-signed authority on a P-256 key, and server
 * certificates signed with that key. Both start in newKey and newCertificate, then get their
 * issuer and extensions, and are signed last because the signature covers all of it. An authority
 * from untrusted() bears the same name as the shared one but has another key, so its signatures do
 * not verify against the shared certificate.
 */
#include "TestAuthority.hpp"

#include <atomic>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace tavrelo::testing {

namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test authority: ") + what);
}

std::unique_ptr<EVP_PKEY, OpenSslDeleter> newKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "key generation");
    return std::unique_ptr<EVP_PKEY, OpenSslDeleter>(key);
}

// The context carries both certificates because some values are computed from them: "hash" from
// the subject's key, "keyid:always" from the issuer's key identifier.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    // Appends a copy (-1 means at the end), so the original must still be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

std::unique_ptr<X509, OpenSslDeleter> newCertificate(EVP_PKEY* key, const char* commonName) {
    // Shared by all authorities of the process, so no two certificates get the same serial number;
    // atomic for calls from several threads.
    static std::atomic<long> serial{1};
    std::unique_ptr<X509, OpenSslDeleter> certificate(X509_new());
    check(certificate != nullptr, "certificate");
    // Versions count from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial++);
    // Valid from a minute ago, so a clock a little behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 60L * 60 * 24);
    X509_set_pubkey(certificate.get(), key);
    // Points into the certificate: the entry is added in place, and the name must not be freed.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    return certificate;
}

std::string pem(X509* certificate) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so it is copied before BIO_free.
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

} // namespace

const TestAuthority& TestAuthority::shared() {
    static const TestAuthority authority;
    return authority;
}

std::unique_ptr<TestAuthority> TestAuthority::untrusted() { return std::unique_ptr<TestAuthority>(new TestAuthority()); }

TestAuthority::TestAuthority() : key_(newKey()) {
    certificate_ = newCertificate(key_.get(), "Tavrelo test authority");
    // Issuer and subject are the same name, which makes this a self-signed root.
    X509_set_issuer_name(certificate_.get(), X509_get_subject_name(certificate_.get()));
    addExtension(certificate_.get(), certificate_.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate_.get(), certificate_.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Needed by issueServerIdentity, whose "keyid:always" fails if the issuer has no key
    // identifier.
    addExtension(certificate_.get(), certificate_.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(certificate_.get(), key_.get(), EVP_sha256()) > 0, "authority signature");
    certificatePem_ = pem(certificate_.get());
}

ServerIdentity TestAuthority::issueServerIdentity() const {
    ServerIdentity identity{nullptr, newKey()};
    identity.certificate = newCertificate(identity.key.get(), "127.0.0.1");
    X509_set_issuer_name(identity.certificate.get(), X509_get_subject_name(certificate_.get()));
    X509* server = identity.certificate.get();
    addExtension(server, certificate_.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server, certificate_.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(server, certificate_.get(), NID_ext_key_usage, "serverAuth");
    // Clients match the address they connect to against this list, and an IP address needs an IP
    // entry.
    addExtension(server, certificate_.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(server, certificate_.get(), NID_authority_key_identifier, "keyid:always");
    // Signed with the authority's key; the server's own key only goes into the certificate and the
    // returned identity.
    check(X509_sign(server, key_.get(), EVP_sha256()) > 0, "server signature");
    return identity;
}

} // namespace tavrelo::testing
