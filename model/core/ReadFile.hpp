#pragma once
// Reading a whole file, never more of it than its kind allows: the size is looked at before anything is read,
// so a stray large file costs no memory, and at most one byte past the bound is ever read, so a file that
// grows while it is read is refused too.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tavrelo {

inline constexpr std::uintmax_t mebibyte = std::uintmax_t{1} << 20;

// Why a file gave no bytes.
enum class FileReadFailure {
    missing,    // nothing at that path
    notAFile,   // a folder, or anything else that is not a regular file
    tooLarge,   // more bytes than the bound
    unreadable, // no permission, or a fault of the device
};

struct FileRead {
    std::optional<std::string> bytes;                      // the whole file when it was read
    FileReadFailure failure = FileReadFailure::unreadable; // why not, when there are no bytes
};

// The bytes of the regular file at the path when it holds at most `limit` bytes.
FileRead readFile(const std::filesystem::path& path, std::uintmax_t limit);

// The same when only the bytes matter: absent whatever went wrong.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::uintmax_t limit);

} // namespace tavrelo
