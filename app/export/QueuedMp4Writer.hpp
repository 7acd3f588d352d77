#pragma once
// The MP4 writer on a thread of its own, so that the colour conversion and the encoder's wait for its threads
// overlap the drawing of the next frame: `append` checks the frame, queues it and returns (waiting only while
// a few frames are queued already); `finish` encodes what is queued and closes the file. The frames are
// encoded in the order given by one writer, so the file is byte for byte the one the writer makes when called
// directly.

#include <QImage>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "export/Mp4Writer.hpp"

namespace tavrelo {

class QueuedMp4Writer {
public:
    QueuedMp4Writer() = default;
    // Drops what is queued; the file goes as with an unfinished writer.
    ~QueuedMp4Writer();
    QueuedMp4Writer(const QueuedMp4Writer&) = delete;
    QueuedMp4Writer& operator=(const QueuedMp4Writer&) = delete;

    // As `Mp4Writer::open`, on the calling thread; the encoding thread starts when it succeeds.
    bool open(const QString& path, int width, int height, int framesPerSecond = 30);
    // False when the writer is not open or has failed, or the frame is refused (a null picture, another size,
    // an index not above the last); else the frame is queued. A frame the encoder then fails on makes the
    // video fail, which the next `append` and `finish` report.
    bool append(const QImage& frame, std::int64_t frameIndex);
    // Encodes the queued frames and finishes the file: completed, or failed with nothing written.
    Mp4Writer::Status finish();
    // The frames queued so far.
    int framesQueued() const { return queued_; }

private:
    struct Frame {
        QImage picture;
        std::int64_t index = 0;
    };
    void encodeQueued();
    void stop();

    static constexpr std::size_t depth = 3;
    Mp4Writer writer_;
    int width_ = 0, height_ = 0;
    std::int64_t lastIndex_ = -1;
    int queued_ = 0;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Frame> queue_; // guarded by mutex_, as are the two below
    bool closing_ = false;
    bool failed_ = false;
};

} // namespace tavrelo
