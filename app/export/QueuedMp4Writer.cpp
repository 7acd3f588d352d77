/*
 * Passes frames from the caller to one encoding thread through a short queue under `mutex_`, with
 * `changed_` signalling both room and work. `writer_` needs no lock: `open` uses it before the
 * thread starts, the thread alone while it runs, and `finish` after the join.
 */
#include "export/QueuedMp4Writer.hpp"

namespace tavrelo {

QueuedMp4Writer::~QueuedMp4Writer() {
    {
        const std::lock_guard lock(mutex_);
        queue_.clear();
    }
    stop();
}

bool QueuedMp4Writer::open(const QString& path, int width, int height, int framesPerSecond) {
    if (worker_.joinable() || !writer_.open(path, width, height, framesPerSecond)) return false;
    width_ = width;
    height_ = height;
    worker_ = std::thread([this] { encodeQueued(); });
    return true;
}

bool QueuedMp4Writer::append(const QImage& frame, std::int64_t frameIndex) {
    // Read without the lock, as only the calling side touches these fields; `append` therefore
    // belongs to one thread.
    if (!worker_.joinable() || frame.isNull() || frame.width() != width_ || frame.height() != height_ ||
        frameIndex <= lastIndex_)
        return false;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < depth || failed_; });
    if (failed_ || closing_) return false;
    queue_.push_back({frame, frameIndex});
    lastIndex_ = frameIndex;
    ++queued_;
    changed_.notify_all();
    return true;
}

void QueuedMp4Writer::encodeQueued() {
    for (;;) {
        Frame next;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !queue_.empty() || closing_; });
            // Closing ends the loop only once the queue is empty, so `finish` loses no frame.
            if (queue_.empty()) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // Encoded outside the lock, so that `append` can queue the next frame meanwhile.
        const bool encoded = writer_.append(next.picture, next.index);
        const std::lock_guard lock(mutex_);
        if (!encoded) {
            failed_ = true;
            queue_.clear();
        }
        changed_.notify_all();
    }
}

void QueuedMp4Writer::stop() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, or the thread could miss the wake-up between its test and its wait.
        closing_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

Mp4Writer::Status QueuedMp4Writer::finish() {
    stop();
    // The writer's own finish fails a video whose encoder failed and one without frames.
    return writer_.finish();
}

} // namespace tavrelo
