/*
 * Adds the shared test authority to Qt's default TLS configuration once per process; call_once
 * makes concurrent callers wait until it is in place.
 */
#include "TestTrust.hpp"

#include <mutex>

#include <QSslCertificate>
#include <QSslConfiguration>

#include "TestAuthority.hpp"

namespace tavrelo::testing {

void trustTestAuthority() {
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string& pem = TestAuthority::shared().certificatePem();
        const QSslCertificate authority(QByteArray(pem.data(), static_cast<qsizetype>(pem.size())), QSsl::Pem);
        // This is a copy, without effect until set back below.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(authority);
        QSslConfiguration::setDefaultConfiguration(configuration);
    });
}

} // namespace tavrelo::testing
