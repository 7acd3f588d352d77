/*
 * Keeps byte strings under text keys in a QSettings store in INI format. Keys are turned from
 * UTF-8 into QString on every call, and values travel as QByteArray so that their bytes are not
 * taken for text.
 */
#include "store/SettingsDefaults.hpp"

#include <QByteArray>
#include <QSettings>

namespace tavrelo {
namespace {

QString keyText(std::string_view key) {
    // The length is passed because a string_view need not end in a zero byte.
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

SettingsDefaults::SettingsDefaults()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tavrelo3d",
                                            "tavrelo3d")) {}

SettingsDefaults::SettingsDefaults(const QString& file)
    : settings_(std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

// Defined here, where QSettings is a complete type: unique_ptr needs that to delete it.
SettingsDefaults::~SettingsDefaults() = default;

std::optional<std::string> SettingsDefaults::data(std::string_view key) const {
    const QVariant value = settings_->value(keyText(key));
    // A missing key gives an invalid variant, while a stored empty value comes back as an empty
    // string.
    if (!value.isValid()) return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void SettingsDefaults::setData(std::string_view key, std::string bytes) {
    settings_->setValue(keyText(key), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void SettingsDefaults::remove(std::string_view key) {
    settings_->remove(keyText(key));
}

} // namespace tavrelo
