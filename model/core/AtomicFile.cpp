/*
 * Replaces files in one step by writing a temporary file in the target's folder and renaming it
 * over the target. A PendingFile is built, written to and committed in that order; until the
 * commit succeeds its destructor removes the temporary file. The two writing functions then flush
 * the folder, which has to come after the rename. Temporary names are built and recognised by the
 * same length constants, so that leftovers of a killed program can be told apart and removed
 * later.
 */
#include "core/AtomicFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Uuid.hpp"

namespace tavrelo {

namespace {

// Writing and recognising both rely on this ending and on the identifier's length; leftovers under
// an earlier form would no longer be found if either changed.
constexpr std::string_view temporarySuffix = ".tmp";
constexpr std::size_t uuidTextLength = 36;
constexpr std::size_t longestFileName = 255; // NAME_MAX of the usual Linux file systems, in bytes

// Takes the error number as an argument, so it is read before any further call can overwrite
// errno.
[[noreturn]] void fail(int error) { throw FileWriteError(std::strerror(error)); }

// The target's name as it goes into the temporary name: whole when the temporary name stays within the
// longest file name, else cut at a UTF-8 character boundary, so that a long target can still be written.
std::string shortenedForTemporary(std::string name) {
    // Two dots, the identifier and the suffix take 1 + 1 + 36 + 4 = 42 bytes, which leaves 213 for
    // the name.
    const std::size_t room = longestFileName - (1 + 1 + uuidTextLength + temporarySuffix.size());
    if (name.size() <= room) return name;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts one, and that character is dropped whole.
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    return name;
}

// The same folder as the target, since a rename cannot cross file systems.
std::filesystem::path temporaryPath(const std::filesystem::path& target) {
    const std::string name = shortenedForTemporary(target.filename().string());
    return target.parent_path() / ("." + name + "." + Uuid::random().toString() + std::string(temporarySuffix));
}

void syncFolder(const std::filesystem::path& folder) {
    // A target without a folder part has an empty parent, which stands for the current folder.
    const int directory = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return;
    ::fsync(directory); // makes the rename durable; a failure here loses nothing already written
    ::close(directory);
}

// A source opened for reading, closed when it goes.
class SourceFile {
public:
    explicit SourceFile(const std::filesystem::path& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) fail(errno);
        struct stat status {};
        if (::fstat(fd_, &status) != 0) fail(errno);
        if (!S_ISREG(status.st_mode)) fail(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    ~SourceFile() {
        if (fd_ >= 0) ::close(fd_);
    }

    // The next bytes into the buffer; empty at the end.
    std::string_view read(char* buffer, std::size_t size) {
        // A read interrupted by a signal is tried again. The view points into the caller's buffer
        // and holds only until the next read into it.
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) fail(errno);
            return {buffer, static_cast<std::size_t>(got)};
        }
    }

private:
    int fd_ = -1;
};

} // namespace

PendingFile::PendingFile(const std::filesystem::path& target) : target_(target), path_(temporaryPath(target)) {
    // A folder cannot be replaced: better to say so before anything is written.
    struct stat status {};
    // lstat looks at a link itself, so a link to a folder passes here and is replaced. A target
    // that does not exist yet makes the call fail, which is fine.
    if (::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) fail(EISDIR);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) fail(errno);
}

// Also covers a commit that failed half-way: the descriptor may be closed already, but the
// temporary file still goes.
PendingFile::~PendingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
}

void PendingFile::write(std::string_view bytes) {
    if (fd_ < 0) fail(EBADF);
    // The system may take fewer bytes than offered, so the rest is offered again. A write of 0
    // bytes counts as a full disk, or the loop would never end.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail(errno);
        if (written == 0) fail(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PendingFile::commit() {
    if (fd_ < 0) fail(EBADF);
    // The content must reach the disk before the rename, or a power cut could leave the target's
    // name on an incomplete file.
    if (::fsync(fd_) != 0) fail(errno);
    const int closed = ::close(fd_);
    // Cleared before the result is looked at, so the destructor never closes the number a second
    // time, and a later write or commit fails with EBADF.
    fd_ = -1;
    if (closed != 0) fail(errno);
    if (::rename(path_.c_str(), target_.c_str()) != 0) fail(errno);
    committed_ = true;
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    {
        PendingFile file(target);
        file.write(bytes);
        file.commit();
    }
    syncFolder(target.parent_path());
}

void copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target) {
    {
        // Opened before the temporary file, so a missing source fails without creating anything.
        SourceFile from(source);
        PendingFile file(target);
        std::string buffer(std::size_t(1) << 16, '\0');
        for (std::string_view bytes = from.read(buffer.data(), buffer.size()); !bytes.empty();
             bytes = from.read(buffer.data(), buffer.size()))
            file.write(bytes);
        file.commit();
    }
    syncFolder(target.parent_path());
}

bool isInterruptedWrite(const std::filesystem::path& fileName) {
    const std::string name = fileName.filename().string();
    // "." + at least one character + "." + uuid + ".tmp"
    const std::size_t tail = 1 + uuidTextLength + temporarySuffix.size();
    if (name.size() < 2 + tail || name.front() != '.') return false;
    if (!name.ends_with(temporarySuffix)) return false;
    // In ".a.json.<uuid>.tmp", 48 bytes long, the identifier starts at 48 - 4 - 36 = 8, and byte 7
    // must be the dot before it.
    const std::size_t uuidStart = name.size() - temporarySuffix.size() - uuidTextLength;
    return name[uuidStart - 1] == '.' && Uuid::parse(std::string_view(name).substr(uuidStart, uuidTextLength)).has_value();
}

// A write still under way has a name of the same form, so call this only when none is running in
// the folder.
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
