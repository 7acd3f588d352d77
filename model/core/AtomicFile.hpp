#pragma once
// The one writer of files the program keeps (project files, pictures, packs, exports and the copies it hands
// out): a reader of the folder sees the old file or the new one whole, never a part, even when the program is
// killed or the disk fills up in the middle of a write.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tavrelo {

// A write that did not go through; what() is the system's description of the fault. The target is unchanged.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file being written in place of a target: a new temporary file beside it (".<name>.<uuid>.tmp": hidden, and
// never ending in the target's extension, so no folder listing takes it for a document), created afresh so that
// nothing already there, a link included, is ever written through. commit() flushes it to the disk and renames
// it over the target, which replaces a link at the target rather than its destination; a file never committed
// is removed when it goes. The folder must exist, and the target must not be a folder. Every failure throws
// FileWriteError.
class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // For writers that need a file descriptor of their own (seeking, libraries); it stays ours to close.
    int descriptor() const { return fd_; }
    void write(std::string_view bytes);
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

// Writes the bytes in place of the target through a PendingFile, and flushes the folder so that the rename
// itself survives a power cut.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Copies the source's bytes in place of the target the same way. The source must be a regular file; a folder
// at the target stays (the rename fails). On a failure the target is as it was and nothing is left beside it.
void copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

// True for the name of a temporary file that a PendingFile leaves behind when the program is interrupted.
bool isInterruptedWrite(const std::filesystem::path& fileName);

// Removes the leftovers of interrupted writes from the folder (not from its sub-folders); nothing else is
// touched. Returns how many were removed; a folder that cannot be listed removes none.
int removeInterruptedWrites(const std::filesystem::path& folder);

} // namespace tavrelo
