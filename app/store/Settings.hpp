#pragma once
// The program's settings of outside services ("services.ini"): addresses, keys and client ids of the servers
// it talks to. Read once at start; nothing of the kind is compiled in.

#include <map>
#include <optional>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tavrelo {

class Settings {
public:
    // The values of the given INI files, each file over the ones before it; a missing file adds nothing.
    static Settings fromFiles(const QStringList& files);

    // The files the program reads, in order: only the file named by TAVRELO_SETTINGS when that variable is
    // set (tests); otherwise the installed defaults beside the resource bundle (../share/tavrelo/services.ini
    // from the executable), then the user's services.ini in the configuration folder.
    static QStringList programFiles();

    // The program's settings, read from programFiles() on first use and never again.
    static const Settings& program();

    // The text of a setting; absent when no file sets it. A value that the INI reader splits at commas is
    // joined back with commas.
    std::optional<QString> text(const QString& key) const;

    // A non-empty text, trimmed; absent when missing or blank.
    std::optional<QString> nonEmptyText(const QString& key) const;

    // An address that is used only when its scheme, as written, is exactly "https" and it names a host.
    std::optional<QUrl> secureAddress(const QString& key) const;

    // The same rule for any address text.
    static std::optional<QUrl> parseSecureAddress(const QString& text);

private:
    std::map<QString, QString> values_;
};

} // namespace tavrelo
