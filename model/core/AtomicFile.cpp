#include "core/AtomicFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "core/Uuid.hpp"

namespace tavrelo {

namespace {

constexpr std::string_view temporarySuffix = ".tmp";
constexpr std::size_t uuidTextLength = 36;

[[noreturn]] void fail(int error) { throw FileWriteError(std::strerror(error)); }

// Closes the descriptor and removes the temporary file unless it was renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ < 0) fail(errno);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
    }

    void writeWhole(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) fail(errno);
            if (written == 0) fail(ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        if (::fsync(fd_) != 0) fail(errno);
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) fail(errno);
    }

    void moveTo(const std::filesystem::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) fail(errno);
        committed_ = true;
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

void syncFolder(const std::filesystem::path& folder) {
    const int directory = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return;
    ::fsync(directory); // makes the rename durable; a failure here loses nothing already written
    ::close(directory);
}

} // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path folder = target.parent_path();
    const std::string name = target.filename().string();
    {
        TemporaryFile temporary(folder / ("." + name + "." + Uuid::random().toString() + std::string(temporarySuffix)));
        temporary.writeWhole(bytes);
        temporary.moveTo(target);
    }
    syncFolder(folder);
}

bool isInterruptedWrite(const std::filesystem::path& fileName) {
    const std::string name = fileName.filename().string();
    // "." + at least one character + "." + uuid + ".tmp"
    const std::size_t tail = 1 + uuidTextLength + temporarySuffix.size();
    if (name.size() < 2 + tail || name.front() != '.') return false;
    if (!name.ends_with(temporarySuffix)) return false;
    const std::size_t uuidStart = name.size() - temporarySuffix.size() - uuidTextLength;
    return name[uuidStart - 1] == '.' && Uuid::parse(std::string_view(name).substr(uuidStart, uuidTextLength)).has_value();
}

int removeInterruptedWrites(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        std::error_code typeError;
        if (!isInterruptedWrite(entry.path()) || !entry.is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

} // namespace tavrelo
