#pragma once
// Writes H.264 video in an MP4 file, one BGRA frame at a time: open, append the frames, finish. The file is
// written into a new temporary file in its folder and takes its name only when finished, never writing through
// a link under that name; a writer that fails or is dropped before finishing leaves nothing behind and keeps an
// earlier file of that name.

#include <cstdint>
#include <memory>

class QImage;
class QString;

namespace tavrelo {

// The frame width of a 16:9 video of the given height, rounded down to even: H.264 in 4:2:0 carries only even
// sizes (1080 gives 1920, 1000 gives 1776).
int videoFrameWidth(int height);

class Mp4Writer {
public:
    enum class Status { idle, writing, completed, failed };

    Mp4Writer();
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    // Starts a video of the given size: libx264 with its default settings, yuv420p with BT.709 tags, the
    // given frames a second as time base. False, and status failed, when the file or the encoder cannot be
    // opened (an odd width or height, for one).
    bool open(const QString& path, int width, int height, int framesPerSecond = 30);

    // Encodes one frame of width × height BGRA pixels (bytesPerLine apart), shown at frameIndex /
    // framesPerSecond seconds; frame indices must grow. False when the frame is refused (writer not open,
    // index not above the last, a null picture) or the encoder fails; a failure of the encoder or the file
    // makes the video fail.
    bool append(const std::uint8_t* bgra, std::ptrdiff_t bytesPerLine, std::int64_t frameIndex);
    // The same for a picture of the video's size: 32-bit BGRA or RGBA bytes go to the encoder as they are,
    // other layouts are converted to BGRA first.
    bool append(const QImage& frame, std::int64_t frameIndex);

    // Drains the encoder, closes the file and gives it its name: completed, or failed with nothing written.
    // A video without frames fails.
    Status finish();

    Status status() const;
    int framesAppended() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tavrelo
