#include <QDir>
#include <QStandardPaths>

#include "store/StorageLayout.hpp"

namespace tavrelo {

StorageFolders StorageFolders::fromSystem() {
    StorageFolders folders;
    // The generic data folder follows $XDG_DATA_HOME and falls back to ~/.local/share.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) folders.dataHome = std::filesystem::path(data.toStdString());
    folders.temporary = std::filesystem::path(QDir::tempPath().toStdString());
    return folders;
}

} // namespace tavrelo
