#pragma once
// The two base addresses of the maker's server, read once from the program's settings: "AIServerURL" (the plan
// format text and plans by code) and "AIFunctionsURL" (every POST; the server's address when it has none of its
// own). Each is kept only when its scheme as written is exactly "https".

#include <optional>

#include <QString>
#include <QUrl>

namespace tavrelo {

class Settings;

struct BackendConfig {
    std::optional<QUrl> serverURL;
    std::optional<QUrl> functionsURL;

    static BackendConfig fromSettings(const Settings& settings);
    // The program's, computed on first use and never changed afterwards.
    static const BackendConfig& program();
};

// The base with the path appended as one component: exactly one "/" between them, so that a base with a path of
// its own keeps it; the slashes inside the path stay separators.
QUrl backendAddress(const QUrl& base, const QString& path);

} // namespace tavrelo
