/*
 * Joins a pending file to a Qt device that writes into its descriptor, turning the pending file's
 * exceptions into false.
 */
#include "export/PendingDevice.hpp"

namespace tavrelo {

bool PendingDevice::open(const std::filesystem::path& target) {
    try {
        pending_.emplace(target);
    } catch (const FileWriteError&) {
        return false;
    }
    return file_.open(pending_->descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
}

bool PendingDevice::commit() {
    if (!pending_ || !file_.flush() || file_.error() != QFileDevice::NoError) return false;
    // Closes only Qt's side, after the flush; the descriptor stays open for the pending file's
    // commit.
    file_.close();
    try {
        pending_->commit();
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

void PendingDevice::discard() {
    file_.close();
    pending_.reset();
}

} // namespace tavrelo
