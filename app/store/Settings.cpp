/*
 * Merges INI files, in the order given, into one map from key to text, and answers lookups from
 * that map alone. The process-wide copy takes its file list from the environment and is kept after
 * the first request. Lookups build on one another: the plain text is found first, then trimmed or
 * checked as an https address, and an absent or refused value comes back as nullopt.
 */
#include "Settings.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tavrelo {

namespace {

constexpr const char* settingsFileName = "services.ini";

QString valueText(const QVariant& value) {
    // QSettings reads "a, b" as a list; a setting here is always one text.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString installedDefaults() {
    const QString executableFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // canonicalPath() is empty when the link cannot be resolved; the empty path returned then is
    // passed over by fromFiles().
    if (executableFolder.isEmpty()) return {};
    // cleanPath() folds the "..": an executable in /opt/x/bin gives
    // /opt/x/share/tavrelo/services.ini.
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/tavrelo/") + settingsFileName);
}

QString userFile() {
    const QString configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (configuration.isEmpty()) return {};
    return configuration + QStringLiteral("/tavrelo3d/") + settingsFileName;
}

} // namespace

Settings Settings::fromFiles(const QStringList& files) {
    Settings settings;
    for (const QString& file : files) {
        if (file.isEmpty() || !QFileInfo(file).isFile()) continue;
        QSettings ini(file, QSettings::IniFormat);
        // Assigning key by key lets a later file replace just the keys it holds; a blank value
        // there still replaces an earlier one.
        for (const QString& key : ini.allKeys()) settings.values_[key] = valueText(ini.value(key));
    }
    return settings;
}

QStringList Settings::programFiles() {
    const QByteArray testFile = qgetenv("TAVRELO_SETTINGS");
    if (!testFile.isEmpty()) return {QString::fromLocal8Bit(testFile)};
    return {installedDefaults(), userFile()};
}

const Settings& Settings::program() {
    // The environment is looked at during the first call only, so TAVRELO_SETTINGS must be set
    // before it.
    static const Settings settings = fromFiles(programFiles());
    return settings;
}

std::optional<QString> Settings::text(const QString& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::optional<QString> Settings::nonEmptyText(const QString& key) const {
    const auto value = text(key);
    if (!value) return std::nullopt;
    const QString trimmed = value->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

std::optional<QUrl> Settings::secureAddress(const QString& key) const {
    const auto value = text(key);
    if (!value) return std::nullopt;
    return parseSecureAddress(*value);
}

std::optional<QUrl> Settings::parseSecureAddress(const QString& text) {
    // The scheme as written: "HTTPS:" or " https:" is refused, not normalised.
    if (!text.startsWith(QStringLiteral("https://"))) return std::nullopt;
    const QUrl address(text, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) return std::nullopt;
    return address;
}

} // namespace tavrelo
