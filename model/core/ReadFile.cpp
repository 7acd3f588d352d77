/*
 * Checks what stands at the path, reads as many bytes as the file size announced, then reads on in
 * chunks to the end or to one byte past the limit. Each refusal goes through failed();
 * readWholeFile runs the same steps and drops the reason.
 */
#include "core/ReadFile.hpp"

#include <algorithm>
#include <array>
#include <fstream>

namespace tavrelo {

namespace fs = std::filesystem;

namespace {

FileRead failed(FileReadFailure failure) {
    return {std::nullopt, failure};
}

} // namespace

FileRead readFile(const fs::path& path, std::uintmax_t limit) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Asked before the error code, which may be set for an absent path too and would turn missing
    // into unreadable.
    if (status.type() == fs::file_type::not_found) return failed(FileReadFailure::missing);
    if (error) return failed(FileReadFailure::unreadable);
    if (!fs::is_regular_file(status)) return failed(FileReadFailure::notAFile);
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return failed(FileReadFailure::unreadable);
    if (size > limit) return failed(FileReadFailure::tooLarge);

    std::ifstream file(path, std::ios::binary);
    if (!file) return failed(FileReadFailure::unreadable);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(
        static_cast<std::size_t>(file.gcount())); // a file that shrank meanwhile gives what it holds now
    // Whatever came after the size looked at: a file still growing is read until it passes the bound.
    std::array<char, 64 * 1024> chunk;
    // With limit 4 and 4 bytes read, room is 1: either the end is met, or a fifth byte arrives and
    // the size check refuses the file.
    while (file && bytes.size() <= limit) {
        const std::uintmax_t room = limit + 1 - bytes.size();
        file.read(chunk.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(chunk.size(), room)));
        bytes.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    // Meeting the end sets eof and fail, not bad, so an ordinary full read passes.
    if (file.bad()) return failed(FileReadFailure::unreadable);
    if (bytes.size() > limit) return failed(FileReadFailure::tooLarge);
    return {std::move(bytes), FileReadFailure::unreadable};
}

std::optional<std::string> readWholeFile(const fs::path& path, std::uintmax_t limit) {
    return readFile(path, limit).bytes;
}

} // namespace tavrelo
