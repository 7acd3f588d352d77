#include "catalog/PackFolder.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <tuple>
#include <unistd.h>

#include "catalog/CatalogJson.hpp"
#include "core/ReadFile.hpp"
#include "core/SafeFileId.hpp"
#include "core/Uuid.hpp"

namespace tavrelo {

namespace {

constexpr std::string_view packExtension = ".json";

[[noreturn]] void failWrite(const std::string& what) {
    throw PackImportError("Impossible d'enregistrer le pack : " + what + ".");
}

// Closes the descriptor and removes the temporary file unless the write went through.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ < 0) failWrite(std::strerror(errno));
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) failWrite(std::strerror(errno));
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        const bool synced = ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (!synced || !closed) failWrite(std::strerror(errno));
    }

    void moveTo(const std::filesystem::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) failWrite(std::strerror(errno));
        committed_ = true;
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

// Readers of the folder see either the old file or the new one, never a part of it: the bytes go to a
// temporary file of the same folder (not ending in ".json", so never loaded), which then replaces the target.
void writeAtomically(const std::filesystem::path& folder, const std::string& fileName,
                     std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) failWrite(error.message());
    TemporaryFile temporary(folder / ("." + fileName + "." + Uuid::random().toString() + ".tmp"));
    temporary.write(bytes);
    temporary.moveTo(folder / fileName);
    if (const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); directory >= 0) {
        ::fsync(directory); // makes the rename itself durable; a failure here loses nothing already written
        ::close(directory);
    }
}

std::optional<CatalogPack> readPackFile(const std::filesystem::path& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes) return std::nullopt;
    try {
        return decodePack(*bytes);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

CatalogPack importPack(const std::filesystem::path& folder, std::string_view bytes) {
    CatalogPack pack = decodePack(bytes);
    if (!isSafeFileId(pack.id)) {
        throw PackImportError(
            "Ce pack ne peut pas être installé : son identifiant n'est pas un nom de fichier "
            "valide.");
    }
    writeAtomically(folder, pack.id + std::string(packExtension), bytes);
    return pack;
}

std::vector<LoadedPack> loadPacks(const std::filesystem::path& folder) {
    std::vector<LoadedPack> packs;
    std::error_code error;
    std::filesystem::directory_iterator entries(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    if (error) return packs;
    for (const auto& entry : entries) {
        const auto& path = entry.path();
        if (path.extension() != packExtension) continue;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        if (auto pack = readPackFile(path)) packs.push_back({std::move(*pack), path.filename().string()});
    }
    // Of several files holding one id, the one an import writes comes first, so that an update takes effect.
    const auto underOtherName = [](const LoadedPack& entry) {
        return entry.fileName != entry.pack.id + std::string(packExtension);
    };
    std::sort(packs.begin(), packs.end(), [&underOtherName](const LoadedPack& a, const LoadedPack& b) {
        return std::forward_as_tuple(a.pack.id, underOtherName(a), a.fileName) <
               std::forward_as_tuple(b.pack.id, underOtherName(b), b.fileName);
    });
    return packs;
}

bool deletePack(const std::filesystem::path& folder, const LoadedPack& pack) {
    // The name comes from the loader; a name that could reach outside the folder is refused all the same.
    if (!isPlainFileName(pack.fileName)) return false;
    std::error_code error;
    return std::filesystem::remove(folder / pack.fileName, error) && !error;
}

std::vector<CatalogPack> packsOf(const std::vector<LoadedPack>& loaded) {
    std::vector<CatalogPack> packs;
    packs.reserve(loaded.size());
    for (const LoadedPack& entry : loaded)
        packs.push_back(entry.pack);
    return packs;
}

} // namespace tavrelo
