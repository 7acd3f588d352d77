#include "catalog/PackFolder.hpp"

#include <algorithm>
#include <optional>
#include <tuple>

#include "catalog/CatalogJson.hpp"
#include "core/AtomicFile.hpp"
#include "core/SafeFileId.hpp"

namespace tavrelo {

namespace {

constexpr std::string_view packExtension = ".json";

// Readers of the folder see either the old file or the new one, never a part of it (the temporary file of the
// write does not end in ".json", so it is never loaded).
void writeAtomically(const std::filesystem::path& folder, const std::string& fileName,
                     std::string_view bytes) {
    const auto failWrite = [](const std::string& what) {
        throw PackImportError("Impossible d'enregistrer le pack : " + what + ".");
    };
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) failWrite(error.message());
    try {
        writeFileAtomically(folder / fileName, bytes);
    } catch (const FileWriteError& failure) {
        failWrite(failure.what());
    }
}

std::optional<CatalogPack> readPackFile(const std::filesystem::path& path) {
    const auto bytes = readWholeFile(path, largestPackFile);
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
    // Stored, it would never load again.
    if (bytes.size() > largestPackFile)
        throw PackImportError("Ce pack est trop volumineux (plus de 64 Mio).");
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
