/*
 * Reads certificates from a PEM file and adds them to Qt's default TLS configuration. An unset
 * variable gives an empty path, hence an empty list, and the default configuration is then left
 * untouched.
 */
#include "EnvironmentTrust.hpp"

#include <QFile>
#include <QSslConfiguration>

namespace tavrelo {

QList<QSslCertificate> authoritiesInFile(const QString& path) {
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QSslCertificate> authorities;
    for (const QSslCertificate& certificate : QSslCertificate::fromDevice(&file, QSsl::Pem))
        if (!certificate.isNull()) authorities.append(certificate);
    return authorities;
}

void trustEnvironmentAuthorities() {
    const QList<QSslCertificate> authorities = authoritiesInFile(qEnvironmentVariable("SSL_CERT_FILE"));
    if (authorities.isEmpty()) return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The defaults are copied, extended and set back, so their other settings survive.
    configuration.addCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace tavrelo
