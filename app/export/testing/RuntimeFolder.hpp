#pragma once
// Points the program's private folder at a fresh runtime folder for the life of a test, so that exports and
// photos land in a temporary place and every test starts with none.

#include <filesystem>

#include <QTemporaryDir>
#include <QtGlobal>

namespace tavrelo::exporttest {

class RuntimeFolder {
public:
    RuntimeFolder() : old_(qgetenv("XDG_RUNTIME_DIR")) { qputenv("XDG_RUNTIME_DIR", folder_.path().toUtf8()); }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", old_); }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    std::filesystem::path path() const { return folder_.path().toStdString(); }
    QString qpath() const { return folder_.path(); }
    std::filesystem::path exports() const { return path() / "tavrelo3d" / "exports"; }

private:
    QTemporaryDir folder_;
    QByteArray old_;
};

} // namespace tavrelo::exporttest
