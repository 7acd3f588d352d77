/*
 * Finds the folder of read-only resources and reads files from it. The first call of module() goes
 * through the candidate folders in order, keeps the first that exists and stops the program when
 * there is none; later lookups build on that kept path. An override therefore has to be set before
 * that first call, and the mutex guards only the override itself.
 */
#include "core/Bundle.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <unistd.h>

#include "core/ReadFile.hpp"

namespace tavrelo::Bundle {

namespace {

// Our own files, the largest a little over a mebibyte: far more than any needs, far less than memory holds.
constexpr std::uintmax_t largestResource = 64 * mebibyte;

// A static inside a function is built on first use, so an override can be set even while other
// globals are still being initialised.
std::mutex& overrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& overrideFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// Follows the link that Linux keeps to the running program, so the current folder and the way the
// program was started play no part.
std::optional<std::filesystem::path> executableFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return executable.parent_path();
}

std::vector<std::filesystem::path> candidateFolders() {
    std::vector<std::filesystem::path> candidates;
    {
        // An override is the only candidate: a test that points at a missing folder must not fall back on the
        // bundle of the build tree.
        std::lock_guard lock(overrideMutex());
        // Returned without checking that it exists; a missing one leaves findBundle() with no
        // candidate and ends the program.
        if (overrideFolder()) return {*overrideFolder()};
    }
    if (const auto folder = executableFolder()) {
        candidates.push_back(*folder / folderName);
        candidates.push_back(*folder / ".." / "share" / "tavrelo" / folderName);
    }
    return candidates;
}

std::filesystem::path findBundle() {
    for (const auto& candidate : candidateFolders()) {
        std::error_code error;
        // The canonical form takes out the ".." of the installed layout, so later paths are plain.
        if (std::filesystem::is_directory(candidate, error)) return std::filesystem::weakly_canonical(candidate);
    }
    std::fputs("unable to find bundle named TavreloModel_TavreloModel\n", stderr);
    std::abort();
}

} // namespace

const std::filesystem::path& module() {
    static const std::filesystem::path bundle = findBundle();
    return bundle;
}

void setOverride(std::filesystem::path folder) {
    std::lock_guard lock(overrideMutex());
    overrideFolder() = std::move(folder);
}

std::optional<std::filesystem::path> resource(std::string_view name, std::string_view extension,
                                              std::string_view subfolder) {
    std::string fileName(name);
    // Without an extension no dot is added, so names such as "LICENSE" work.
    if (!extension.empty()) fileName += "." + std::string(extension);
    const auto path = module() / std::filesystem::path(subfolder) / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

std::optional<std::string> readResource(std::string_view name, std::string_view extension,
                                        std::string_view subfolder) {
    const auto path = resource(name, extension, subfolder);
    if (!path) return std::nullopt;
    // The size limit is applied while reading, so absence can also mean a file that exists but is
    // too large.
    return readWholeFile(*path, largestResource);
}

} // namespace tavrelo::Bundle
