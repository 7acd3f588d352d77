/*
 * A mutex-guarded queue joins the callers to one worker thread: write() adds or updates an entry,
 * and run() takes entries from the front and hands them to writeOne() with the lock released. An
 * entry being written has already left the queue, so busy_ stands for it and waitUntilWritten()
 * needs both an empty queue and an idle worker.
 */
#include "store/ProjectFileWriter.hpp"

#include <algorithm>

#include "core/AtomicFile.hpp"
#include "document/DocumentJson.hpp"

namespace tavrelo {

ProjectFileWriter::ProjectFileWriter() : ProjectFileWriter(writeFileAtomically) {}

ProjectFileWriter::ProjectFileWriter(WriteFile writeFile)
    : writeFile_(std::move(writeFile)), thread_([this] { run(); }) {}

ProjectFileWriter::~ProjectFileWriter() {
    {
        // Set under the lock, or the worker could test its condition just before and then sleep
        // through the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ProjectFileWriter::write(std::filesystem::path target, Project project) {
    {
        std::lock_guard lock(mutex_);
        const auto same = std::find_if(queue_.begin(), queue_.end(),
                                       [&target](const Pending& pending) { return pending.target == target; });
        if (same != queue_.end()) {
            // The newer project takes over the older one's turn; the worker was already woken for
            // this entry, so no notify follows.
            same->project = std::move(project);
            ++counts_.coalesced;
            return;
        }
        queue_.push_back({std::move(target), std::move(project)});
    }
    wake_.notify_one();
}

void ProjectFileWriter::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

ProjectFileWriter::Counts ProjectFileWriter::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void ProjectFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and everything handed over is written
        Pending pending = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Lets write() queue more work during slow encoding and disk access; writeOne() also locks
        // the mutex itself and would deadlock if it were still held.
        lock.unlock();
        writeOne(pending);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) finished_.notify_all();
    }
}

void ProjectFileWriter::writeOne(const Pending& pending) {
    bool ok = true;
    try {
        writeFile_(pending.target, encodeJson(pending.project));
    } catch (const std::exception&) {
        ok = false; // saving never fails loudly: the project stays in memory and the next save tries again
    }
    std::lock_guard lock(mutex_);
    ++(ok ? counts_.written : counts_.failed);
}

} // namespace tavrelo
