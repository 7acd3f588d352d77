#pragma once
// A Qt device over a PendingFile, for the writers that write through a QIODevice (the PDF writer, the video
// muxer's callbacks): what they write goes into a new temporary file beside the target, which takes the
// target's place only on commit and is removed when the device goes uncommitted.

#include <QFile>

#include <filesystem>
#include <optional>

#include "core/AtomicFile.hpp"

namespace tavrelo {

class PendingDevice {
public:
    // Opens a new temporary file for the target; false when it cannot.
    bool open(const std::filesystem::path& target);
    QFile& device() { return file_; }
    // Flushes what the device holds and puts the file in the target's place; false, the target unchanged, on
    // any failure.
    bool commit();
    // Removes the file at once rather than when the device goes.
    void discard();

private:
    std::optional<PendingFile> pending_; // first, so that it goes last: the device writes into its descriptor
    QFile file_;                         // over the pending file's descriptor, which it leaves open
};

} // namespace tavrelo
