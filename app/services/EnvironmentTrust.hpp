#pragma once
// The certificate authorities an administrator names for the program's connections through OpenSSL's own
// variable SSL_CERT_FILE (a company's authority, a local test server's), which Qt's TLS backend does not read by
// itself. They are added to the system's authorities; every certificate check stays on.

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace tavrelo {

// The certificates of the PEM file, none when the path is empty or the file unreadable or holds none.
QList<QSslCertificate> authoritiesInFile(const QString& path);

// Adds the authorities of the file SSL_CERT_FILE names to the default TLS configuration; once, before the first
// connection.
void trustEnvironmentAuthorities();

} // namespace tavrelo
