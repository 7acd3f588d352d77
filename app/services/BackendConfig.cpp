/*
 * Fills the pair of optional base addresses from a Settings object, keeps the program's pair in a
 * function-local static, and joins request paths onto a base.
 */
#include "BackendConfig.hpp"

#include "Settings.hpp"

namespace tavrelo {

BackendConfig BackendConfig::fromSettings(const Settings& settings) {
    BackendConfig config;
    config.serverURL = settings.secureAddress(QStringLiteral("AIServerURL"));
    config.functionsURL = settings.secureAddress(QStringLiteral("AIFunctionsURL"));
    // Stays empty when both addresses are missing, so a caller still has to test it.
    if (!config.functionsURL) config.functionsURL = config.serverURL;
    return config;
}

const BackendConfig& BackendConfig::program() {
    static const BackendConfig config = fromSettings(Settings::program());
    return config;
}

QUrl backendAddress(const QUrl& base, const QString& path) {
    QUrl address = base;
    QString basePath = base.path();
    // A base path "/v1" with the path "chat" gives "/v1/chat"; an empty base path gives "/chat".
    if (!basePath.endsWith(u'/')) basePath += u'/';
    address.setPath(basePath + path);
    return address;
}

} // namespace tavrelo
