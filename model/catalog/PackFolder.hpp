#pragma once
// The user's installed packs: one pack file per pack in the folder "packs" shared by every project space.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogPack.hpp"
#include "core/ReadFile.hpp"

namespace tavrelo {

// An import that cannot be stored: the pack's id cannot name a file, or the file cannot be written.
// The message is shown to the user.
class PackImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A pack as loaded, with the name of the file it came from (which need not be its id followed by ".json").
struct LoadedPack {
    CatalogPack pack;
    std::string fileName;

    friend bool operator==(const LoadedPack&, const LoadedPack&) = default;
};

// The largest pack file read or installed, as the online library downloads at most.
inline constexpr std::uintmax_t largestPackFile = 64 * mebibyte;

// Reads the bytes as a pack file and stores them unchanged, in one atomic replacement, as "<id>.json" in the
// folder (created when missing). Throws DecodeError when the bytes are not a pack, and PackImportError when
// they are larger than a pack file may be, the id is not [A-Za-z0-9][A-Za-z0-9._-]{0,127} or the write fails;
// nothing is stored then.
CatalogPack importPack(const std::filesystem::path& folder, std::string_view bytes);

// Every file of the folder with the extension "json" (exactly) that reads as a pack, in ascending order of
// pack id; of files holding the same id, "<id>.json" first, then the others by file name. Unreadable and
// malformed files, and files larger than a pack can be, are skipped unread; no folder, no packs.
std::vector<LoadedPack> loadPacks(const std::filesystem::path& folder);

// Removes the file the pack was loaded from; false when it could not be removed.
bool deletePack(const std::filesystem::path& folder, const LoadedPack& pack);

// The installed packs alone, in order.
std::vector<CatalogPack> packsOf(const std::vector<LoadedPack>& loaded);

} // namespace tavrelo
