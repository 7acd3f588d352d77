#pragma once
// The one writer of files the program keeps (project files, pictures, packs): a reader of the folder sees the
// old file or the new one whole, never a part, even when the program is killed in the middle of a write.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tavrelo {

// A write that did not go through; what() is the system's description of the fault. The target is unchanged.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes to a temporary file beside the target (".<name>.<uuid>.tmp": hidden, and never ending in
// the target's extension, so no folder listing takes it for a document), flushes it to the disk, renames it over
// the target and flushes the folder, so that the rename itself survives a power cut. The folder must exist.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// True for the name of a temporary file that writeFileAtomically leaves behind when it is interrupted.
bool isInterruptedWrite(const std::filesystem::path& fileName);

// Removes the leftovers of interrupted writes from the folder (not from its sub-folders); nothing else is
// touched. Returns how many were removed; a folder that cannot be listed removes none.
int removeInterruptedWrites(const std::filesystem::path& folder);

} // namespace tavrelo
