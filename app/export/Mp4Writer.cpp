/*
 * Turns 32-bit pictures into an H.264 stream inside an MP4 file with FFmpeg. Each accepted picture
 * is converted to 4:2:0, sent to the encoder, and whatever packets are then ready go through the
 * muxer and the two I/O callbacks into a pending file. Impl owns the whole chain, and its status
 * only moves from idle to writing and then to completed or failed, so a writer makes one video at
 * most. An FFmpeg error along the way ends in fail(), which frees everything and discards the
 * file; only finish() commits it.
 */
#include "export/Mp4Writer.hpp"

#include <climits>
#include <utility>

#include <QFile>
#include <QImage>
#include <QString>

#include "export/PendingDevice.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace tavrelo {

// Multiplying before dividing keeps the precision: 1001 gives 16016 / 9 = 1779, then 1778, where
// dividing first would give 111 × 16 = 1776.
int videoFrameWidth(int height) {
    return (height * 16 / 9) / 2 * 2;
}

namespace {

constexpr int ioBufferSize = 1 << 16;

// libavformat writes through these into the pending file, so the video keeps its temporary name until committed.
int writeToFile(void* opaque, std::uint8_t* bytes, int size) {
    auto* file = static_cast<QFile*>(opaque);
    // A short write counts as an error, so a full disk fails the video instead of leaving a gap in
    // it.
    return file->write(reinterpret_cast<const char*>(bytes), size) == size ? size : AVERROR(EIO);
}

// The MP4 muxer goes back to fill in sizes it did not know at first, so the output has to be
// seekable.
std::int64_t seekInFile(void* opaque, std::int64_t offset, int whence) {
    auto* file = static_cast<QFile*>(opaque);
    // This request asks for the size alone and must leave the position where it is.
    if (whence & AVSEEK_SIZE) return file->size();
    std::int64_t target = offset;
    // The force flag is only a hint and would keep the cases from matching. With 1000 bytes
    // written, −100 from SEEK_END gives 900.
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        target += file->pos();
        break;
    case SEEK_END:
        target += file->size();
        break;
    default:
        return AVERROR(EINVAL);
    }
    return target >= 0 && file->seek(target) ? target : AVERROR(EIO);
}

} // namespace

struct Mp4Writer::Impl {
    Status status = Status::idle;
    int width = 0;
    int height = 0;
    int frames = 0;
    // Starting at −1 makes 0 the lowest index accepted.
    std::int64_t lastIndex = -1;

    PendingDevice file; // removes the video it holds unless committed
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;     // from B, G, R, A bytes
    SwsContext* rgbaScaler = nullptr; // from R, G, B, A bytes
    AVFrame* source = nullptr; // the caller's pixels, borrowed for one conversion
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~Impl() { release(); }

    // Frees every FFmpeg object; the file, unless committed, goes with the pending file.
    void release() {
        sws_freeContext(scaler);
        scaler = nullptr;
        sws_freeContext(rgbaScaler);
        rgbaScaler = nullptr;
        av_frame_free(&source);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_free_context(format);
        format = nullptr;
        // The stream belongs to the format context and went with it.
        stream = nullptr;
        // The buffer is freed through the context because libavformat may have replaced the one
        // given to it, and avio_context_free leaves it alone.
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    // Returns false so that callers can write "return fail()". The FFmpeg objects go first, as the
    // I/O context still points at the file's device.
    bool fail() {
        status = Status::failed;
        release();
        // The unfinished video goes at once rather than when the writer goes.
        file.discard();
        return false;
    }

    bool openFile(const QString& path) {
        if (!file.open(QFile::encodeName(path).toStdString())) return false;
        auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
        if (!buffer) return false;
        io = avio_alloc_context(buffer, ioBufferSize, 1, &file.device(), nullptr, writeToFile, seekInFile);
        if (!io) {
            // The context takes over the buffer only once it exists.
            av_free(buffer);
            return false;
        }
        return true;
    }

    // Needs the format context, whose flags decide where the stream headers go.
    bool openEncoder(int framesPerSecond) {
        const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
        if (!encoder) return false;
        codec = avcodec_alloc_context3(encoder);
        if (!codec) return false;
        codec->width = width;
        codec->height = height;
        // One tick is one frame, so a frame index serves directly as its timestamp.
        codec->time_base = AVRational{1, framesPerSecond};
        codec->framerate = AVRational{framesPerSecond, 1};
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->color_primaries = AVCOL_PRI_BT709;
        codec->color_trc = AVCOL_TRC_BT709;
        codec->colorspace = AVCOL_SPC_BT709;
        codec->color_range = AVCOL_RANGE_MPEG;
        // MP4 keeps the stream headers once, outside the packets. The flag has to be set before
        // the encoder opens.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        return avcodec_open2(codec, encoder, nullptr) >= 0;
    }

    bool openMuxer(int framesPerSecond) {
        stream = avformat_new_stream(format, nullptr);
        if (!stream) return false;
        stream->time_base = codec->time_base;
        stream->avg_frame_rate = AVRational{framesPerSecond, 1};
        stream->r_frame_rate = stream->avg_frame_rate;
        // Copied after the encoder has opened, when its headers are there to be copied too.
        if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Writing the header may change the stream's time base, which is why writePackets()
        // rescales.
        return avformat_write_header(format, nullptr) >= 0;
    }

    // 32-bit pixels (full range) to 4:2:0 with the BT.709 matrix in video range, as the stream is tagged. The
    // conversion runs in slices on every core; the pixels are the same as on one.
    SwsContext* makeScaler(AVPixelFormat sourceFormat) const {
        SwsContext* made = sws_alloc_context();
        if (!made) return nullptr;
        const std::pair<const char*, std::int64_t> options[] = {
            {"srcw", width},
            {"srch", height},
            {"src_format", sourceFormat},
            {"dstw", width},
            {"dsth", height},
            {"dst_format", AV_PIX_FMT_YUV420P},
            {"sws_flags", SWS_BILINEAR},
            {"threads", 0},
        };
        bool ok = true;
        // The options must be in place before the context is initialised; after one failure the
        // rest are skipped.
        for (auto [name, value] : options) ok = ok && av_opt_set_int(made, name, value, 0) >= 0;
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // The matrix is set explicitly because swscale's default is BT.601, which would shift the
        // colours of a stream tagged BT.709. The 1 and 0 are full range in and video range out, so
        // white 255 becomes luma 235; 1 << 16 is a factor of 1 for contrast and saturation.
        if (!ok || sws_init_context(made, nullptr, nullptr) < 0 ||
            sws_setColorspaceDetails(made, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16) < 0) {
            sws_freeContext(made);
            return nullptr;
        }
        return made;
    }

    bool openScaler() {
        scaler = makeScaler(AV_PIX_FMT_BGRA);
        rgbaScaler = makeScaler(AV_PIX_FMT_RGBA);
        if (!scaler || !rgbaScaler) return false;
        source = av_frame_alloc();
        if (!source) return false;
        source->width = width; // its format is the caller's, set with each frame
        source->height = height;
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!frame || !packet) return false;
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width;
        frame->height = height;
        frame->color_primaries = codec->color_primaries;
        frame->color_trc = codec->color_trc;
        frame->colorspace = codec->colorspace;
        frame->color_range = codec->color_range;
        // Format and size must be set before this call, which allocates the planes from them.
        return av_frame_get_buffer(frame, 0) >= 0;
    }

    // Converts the caller's pixels and hands the frame to the encoder.
    bool encode(SwsContext* from, AVPixelFormat sourceFormat, const std::uint8_t* pixels, std::ptrdiff_t bytesPerLine,
                std::int64_t frameIndex) {
        // These two checks refuse the frame without failing the video. Gaps in the indices are
        // allowed: 0 may be followed by 5.
        if (status != Status::writing || !pixels || frameIndex <= lastIndex) return false;
        // A row needs four bytes a pixel, 256 for a width of 64, and the stride must fit FFmpeg's
        // int.
        if (bytesPerLine < std::ptrdiff_t(width) * 4 || bytesPerLine > INT_MAX) return false;
        // The encoder may still hold the previous picture's planes; this gives the frame new ones
        // in that case instead of overwriting them.
        if (av_frame_make_writable(frame) < 0) return fail();
        source->format = sourceFormat;
        source->data[0] = const_cast<std::uint8_t*>(pixels);
        source->linesize[0] = int(bytesPerLine);
        const int converted = sws_scale_frame(from, frame, source);
        // The caller's pixels are not valid beyond this call, so no pointer to them is kept.
        source->data[0] = nullptr;
        if (converted < 0) return fail();
        frame->pts = frameIndex;
        if (avcodec_send_frame(codec, frame) < 0 || !writePackets()) return fail();
        lastIndex = frameIndex;
        ++frames;
        return true;
    }

    // Hands every packet the encoder has ready to the muxer.
    bool writePackets() {
        for (;;) {
            const int received = avcodec_receive_packet(codec, packet);
            // Both are normal ends: the encoder wants another frame first, or it is drained after
            // the null frame from finish(). Emptying it each time also means the next frame will
            // be taken.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
            if (received < 0) return false;
            // If the muxer chose 1/15360 for a 30-frame video, tick 1 of the encoder becomes 512.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (written < 0) return false;
        }
    }
};

Mp4Writer::Mp4Writer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Mp4Writer::~Mp4Writer() = default;

bool Mp4Writer::open(const QString& path, int width, int height, int framesPerSecond) {
    if (impl_->status != Status::idle) return false;
    // The encoder's statistics and notes would fill the program's output; errors still show.
    static const bool quiet = (av_log_set_level(AV_LOG_ERROR), true);
    (void)quiet;
    impl_->status = Status::writing;
    impl_->width = width;
    impl_->height = height;
    if (width < 2 || height < 2 || framesPerSecond < 1) return impl_->fail();
    // The container is chosen by name, not from the path's extension.
    if (avformat_alloc_output_context2(&impl_->format, nullptr, "mp4", nullptr) < 0 || !impl_->format)
        return impl_->fail();
    // The order matters: the muxer needs the open encoder and the I/O context, and the scaler
    // copies the encoder's colour tags. A size the encoder refuses fails before a file is made.
    if (!impl_->openEncoder(framesPerSecond) || !impl_->openFile(path) ||
        !impl_->openMuxer(framesPerSecond) || !impl_->openScaler())
        return impl_->fail();
    return true;
}

bool Mp4Writer::append(const std::uint8_t* bgra, std::ptrdiff_t bytesPerLine, std::int64_t frameIndex) {
    return impl_->encode(impl_->scaler, AV_PIX_FMT_BGRA, bgra, bytesPerLine, frameIndex);
}

bool Mp4Writer::append(const QImage& frame, std::int64_t frameIndex) {
    if (frame.width() != impl_->width || frame.height() != impl_->height) return false;
    // 32-bit ARGB is B, G, R, A in memory on the little-endian machines this program runs on; the renderer's
    // R, G, B, A bytes go to the encoder as they are. Alpha is not read.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const QImage::Format format = frame.format();
    if (format == QImage::Format_RGBA8888 || format == QImage::Format_RGBX8888 ||
        format == QImage::Format_RGBA8888_Premultiplied)
        return impl_->encode(impl_->rgbaScaler, AV_PIX_FMT_RGBA, frame.constBits(), frame.bytesPerLine(), frameIndex);
    const bool bgra = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                      format == QImage::Format_ARGB32_Premultiplied;
    // Held in a local so that converted pixels outlive the call below; a BGRA picture only shares
    // its data.
    const QImage converted = bgra ? frame : frame.convertToFormat(QImage::Format_RGB32);
    return append(converted.constBits(), converted.bytesPerLine(), frameIndex);
}

Mp4Writer::Status Mp4Writer::finish() {
    Impl& d = *impl_;
    if (d.status != Status::writing) return d.status;
    if (d.frames == 0) {
        d.fail();
        return d.status;
    }
    // A null frame tells the encoder that no more follow, so it gives up the frames it held back.
    // The trailer, with the index players need, can come only after the last packet.
    if (avcodec_send_frame(d.codec, nullptr) < 0 || !d.writePackets() || av_write_trailer(d.format) < 0) {
        d.fail();
        return d.status;
    }
    avio_flush(d.io);
    // Callback errors can surface as late as the flush, and the field must be read before
    // release() frees the context.
    const bool flushed = d.io->error >= 0;
    d.release();
    // The file takes its name only after everything reached it.
    if (!flushed || !d.file.commit()) {
        d.fail();
        return d.status;
    }
    d.status = Status::completed;
    return d.status;
}

Mp4Writer::Status Mp4Writer::status() const {
    return impl_->status;
}

int Mp4Writer::framesAppended() const {
    return impl_->frames;
}

} // namespace tavrelo
